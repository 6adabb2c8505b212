/*
 * Checks that a value node acts as a list, a dictionary or plain text, that containers hold the
 * very nodes they are given, and how each kind answers calls meant for another.
 */
#include "utilities/any_value.h"

#include <gmock/gmock.h>

// Instantiates every ordinary member of the base, so those that no test calls must compile too.
template class VeltoEngine::AnyValueBase<VeltoEngine::AnyValue>;

namespace {

using testing::ElementsAre;
using VeltoEngine::AnyValue;

TEST(AnyValue, IsAListOrADictionaryOfSharedNodes) {
    const AnyValue::Node a = AnyValue::NewSimple("a"), twin = AnyValue::NewSimple("a");
    const AnyValue::Node list = AnyValue::NewArray(), object = AnyValue::NewObject();
    list->Add(a);
    list->Insert(0, twin);
    // The twin at index 0 has the same text, so finding 1 shows that nodes are compared by
    // identity.
    EXPECT_EQ(list->IndexOf(a), 1);
    EXPECT_THROW(list->RemoveAt(2), std::out_of_range);
    EXPECT_TRUE(list->Remove(twin));
    EXPECT_THAT(list->Elements(), ElementsAre(a));

    object->Add("k", a);
    EXPECT_THROW(object->Add("k", twin), std::invalid_argument);
    // Removing a field needs both key and value to match; "k" holds a, not its twin.
    EXPECT_FALSE(object->Remove(AnyValue::Field("k", twin)));
    object->Set("k", list);
    EXPECT_THAT(object->Values(), ElementsAre(list));

    std::string seen;
    const auto note = [&]<class Item>(const Item&) { seen += std::is_same_v<Item, AnyValue::Field> ? 'F' : 'N'; };
    object->ForEach(note);
    list->ForEach(note);
    object->Clear();
    // The cleared object has nothing to visit and adds no third letter.
    object->ForEach(note);
    EXPECT_EQ(seen, "FN");
}

TEST(AnyValue, TheWrongKindFailsAnOperationButOnlyAnswersNoToAQuery) {
    const AnyValue::Node list = AnyValue::NewArray();
    AnyValue::Node child = list;
    AnyValue::Text text = "old";
    list->_pSimpleValue("x");
    // Text and child start out filled, so these checks also show that a failed query empties its
    // output.
    EXPECT_FALSE(list->TryGetSimpleValue(text) || text);
    EXPECT_FALSE(list->TryGetObjectField("k", child) || child);
    EXPECT_FALSE(list->TryGetArrayElement(0, child) || list->TryGetArrayElement(-1, child));
    EXPECT_THROW(list->TryGetValue("k", child), std::logic_error);
    EXPECT_THROW(AnyValue::NewObject()->Add(list), std::logic_error);
    EXPECT_THROW(AnyValue().Count(), std::logic_error);
}

}  // namespace
