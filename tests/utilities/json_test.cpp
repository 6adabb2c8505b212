/*
 * Checks JSON from text to tree and back: loading, lookup, number conversion, writing, merging and
 * fuzzed round trips. Nodes are shared pointers in effect, so some edits are visible through two
 * trees and identity matters as well as content. Problems surface in three ways, as a thrown
 * JsonError, as an error logged with the engine or as a message to a callback, and the checks pin
 * which one applies. One writer is shared between callers, so BeginJson and EndJson must come in
 * pairs.
 */
#include "engine/text/string_helpers.h"
#include "storage/data_path.h"
#include "support/mutator.h"
#include "support/test_engine.h"
#include "utilities/json/json_editing.h"
#include "utilities/json/json_reading.h"
#include "utilities/json/json_writing.h"

namespace {

using namespace Extensions;
using testing::ElementsAre;
using VeltoEngine::DataPath;

// The value is wrapped in an array because a bare scalar is refused as a root. A null or an empty
// array element list would not load, so null cannot be passed here.
JsonNode Value(const std::string& json) {
    return LoadJson("[" + json + "]")->Elements().at(0);
}

TEST(Json, LoadsInOrderWithItsOwnViewOfNullAndEmpty) {
    // A repeated key keeps its first place but takes the last value. Null is dropped from arrays,
    // while in objects it turns into the string "Null".
    const std::pair<const char*, const char*> cases[] = {
        {R"({"z":1, "b":[true,null,2.5], "c":null, "z":2})", R"({"z":2,"b":[true,2.5],"c":"Null"})"},
        {R"([[], "a\"\n\u00e9", 3.0])", R"([[],"a\"\né",3.0])"},
    };
    for (const auto& [text, written] : cases) EXPECT_EQ(SafeToJson(LoadJson(text)), written);
    for (const char* text : {"", "{}", "[]", "[null]"}) EXPECT_FALSE(LoadJson(text)) << text;
    // Whole numbers take the smallest type that holds them: 2147483648 is one too large for Int,
    // and 9223372036854775808 is one too large for Long and becomes Double. An exponent also makes
    // a Double, even in 1e0.
    EXPECT_EQ(engine::ReplaceAll(ToDebug(LoadJson(R"({"a":[-2147483648,2147483648,9223372036854775808,1e0,{}]})"), "T"),
                                 "        ", "|"),
              "T:\n|Object\n| Array\n|   Int\n|  Long\n|Double\n|Double\n|  None\n");
    EXPECT_EQ(PrettyPrint(LoadJson(R"({"a":[1,{}],"b":[]})")),
              "{\n    \"a\": [\n        1,\n        {}\n    ],\n    \"b\": []\n}");
}

TEST(Json, RefusesWhatIsNotATree) {
    test::TestEngine game;
    EXPECT_FALSE(LoadJson("5"));
    // A scalar root is logged and gives no tree, whereas malformed text throws.
    EXPECT_THAT(game.TakeErrors(), ElementsAre("Unexpected Token when reading JSONData"));
    for (const char* text : {"{\"a\":", "[1,]", "[1][2]", "[1e999]", " "})
        EXPECT_THROW(LoadJson(text), JsonError) << text;
    // Half a million nested arrays must end in a JsonError, not in an exhausted call stack.
    EXPECT_THROW(LoadJson(std::string(500'000, '[') + std::string(500'000, ']')), JsonError);
}

TEST(Json, FindsNodesByKeyPathAndId) {
    test::TestEngine game;
    const JsonNode root =
        LoadJson(R"({"a":{"b":{"c":7}}, "big":4294967296, "rows":[1,{"id":true},{"id":1.7},{"id":"3"}]})");
    EXPECT_EQ(JsonAtPath(root, "a.b/c")->As<int>(), 7);
    // The trailing slash asks for one more key with an empty name, which is not found.
    EXPECT_FALSE(JsonAtPath(root, "a/b/"));
    EXPECT_THROW(JsonAtPath(root, "rows/0"), JsonError);
    // 4294967296 does not fit an int, so the fallback is returned instead of a truncated value.
    EXPECT_EQ(TryGetInt(root, "big", -1), -1);

    const JsonNode rows = TryGet(root, "rows", JsonType::Array);
    // Searching for the number 1 passes over the plain 1 and the id true, then matches 1.7 cut
    // down to 1. A numeric search also reads the string "3", but a string search does not match
    // the number 1.7.
    EXPECT_EQ(FindObjectArrayElement(rows, "id", 1), TryGet(root, DataPath("rows[2]")));
    EXPECT_EQ(FindObjectArrayElement(rows, "id", 3), rows->Elements()[3]);
    EXPECT_EQ(FindObjectArrayElement(rows, "id", "3"), rows->Elements()[3]);
    EXPECT_FALSE(FindObjectArrayElement(rows, "id", "1.7"));

    for (const char* path : {"rows[4]", "rows[-1]", "x.y", "[0]", "rows.id"})
        EXPECT_FALSE(TryGet(root, DataPath(path)));
    // Only a step of the wrong kind is logged, here an index into an object and a key into an
    // array. An index out of range or an absent key fails silently.
    EXPECT_THAT(game.TakeErrors(), ElementsAre("[JsonExtensions] TryGet: Current data is not array: Object",
                                               "[JsonExtensions] TryGet: Current data is not object: Array"));
}

TEST(Json, ConvertsOnlyWhatFits) {
    struct Case {
        const char* json;
        std::optional<int> asInt;
        std::optional<int64_t> asLong;
        std::optional<uint64_t> asULong;
        std::optional<bool> asBool;
    };
    // Fractions are cut towards zero, but the range is checked before that, so 2147483647.5 is
    // refused as an int although its whole part would fit. A whole -1 wraps to UINT64_MAX as
    // unsigned, while the fractional -3.99 is refused. Whole numbers convert to bool, and numbers
    // with a decimal point do not.
    const Case cases[] = {
        {"-3.99", -3, -3, {}, {}},
        {"2147483647.0", INT32_MAX, INT32_MAX, INT32_MAX, {}},
        {"2147483647.5", {}, INT32_MAX, INT32_MAX, {}},
        {"4294967296", {}, 1LL << 32, 1LL << 32, true},
        {"9223372036854775808.0", {}, {}, 1ULL << 63, {}},
        {"18446744073709551616.0", {}, {}, {}, {}},
        {"-1", -1, -1, UINT64_MAX, true},
        {"true", 1, 1, 1, true},
        {R"(" 2 ")", 2, 2, 2, true},
        {R"(" TRUE ")", {}, {}, {}, true},
        {R"("yes")", {}, {}, {}, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.json);
        const auto check = [&]<class T>(std::optional<T> expected, auto read, auto... flags) {
            // Starting from 1 proves that a failed read resets the output to zero.
            T result = 1;
            EXPECT_EQ(read(Value(each.json), result, flags...), expected.has_value());
            EXPECT_EQ(result, expected.value_or(0));
        };
        check(each.asInt, TryGetIntValue, true, true, true);
        check(each.asLong, TryGetLongValue, true, true, true);
        check(each.asULong, TryGetULongValue, true, true, true);
        check(each.asBool, TryGetBoolValue, true, true);
    }

    int whole;
    float real;
    std::string text;
    // Without the flags, none of these conversions to int is made.
    for (const char* json : {"1.0", "\"1\"", "true"}) EXPECT_FALSE(TryGetIntValue(Value(json), whole)) << json;
    // 1e39 is beyond the largest float, about 3.4e38.
    EXPECT_FALSE(TryGetFloatValue(Value("1e39"), real));
    EXPECT_FALSE(TryGetStringChildValue(Value("[1]"), "a", text, true));
    EXPECT_TRUE(TryGetStringChildValue(Value(R"({"a":true})"), "a", text, true));
    EXPECT_EQ(text, "True");
}

TEST(Json, TheSharedWriterIsOpenToOneCallerAtATime) {
    test::TestEngine game;
    std::vector<std::string> told;
    JsonWriter& writer = *BeginJson(true, true);
    // The writer is still open, so this nested attempt must fail without disturbing the output
    // already begun.
    EXPECT_EQ(SafeToJson(Value("1"), [&](std::string_view message) { told.emplace_back(message); }), "");
    // Inside an object a value needs a name first. The refused write must leave the writer usable
    // for the calls below.
    EXPECT_THROW(writer.Write(1), JsonError);
    WriteValue(writer, "double", 1.5);
    WriteValue(writer, "float", 1.5f);
    // A float comes out as a quoted string, unlike a double or long double.
    WriteValue(writer, "decimal", 0.1L);
    WriteValue(writer, "kind", JsonType::Long);
    WriteList(writer, "flags", std::vector{true, false});
    WriteArray(writer, "names", std::array{"x"});
    EXPECT_EQ(EndJson(),
              R"({"double":1.5,"float":"1.5","decimal":0.1,"kind":"Long","flags":[true,false],"names":["x"]})");
    EXPECT_FALSE(EndJson());
    EXPECT_THAT(told, ElementsAre("Cannot write json"));
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre("BeginJson: need to EndJson() first!", "EndJson: need to BeginJson() first!"));
}

TEST(Json, AHoleInTheTreeIsToldAndNothingIsWritten) {
    const JsonNode array = JsonData::NewArray(), object = JsonData::NewObject();
    array->Elements().push_back(nullptr);
    object->Set("a", nullptr);
    const std::pair<JsonNode, const char*> cases[] = {
        {array, "Null array element"}, {object, "Null or invalid object value"}, {Value("[{}]"), "Invalid JsonData"}};
    for (const auto& [tree, problem] : cases) {
        std::vector<std::string> told;
        EXPECT_EQ(SafeToJson(tree, [&](std::string_view message) { told.emplace_back(message); }), "");
        // The specific cause is told first, then the general failure, and the half-written text is
        // discarded.
        EXPECT_THAT(told, ElementsAre(problem, "Failed to write json"));
    }
}

TEST(Json, MergingCopiesWhileAddingShares) {
    const char* textA = R"({"a":{"x":1,"y":2},"b":[1,2]})";
    const JsonNode a = LoadJson(textA), b = LoadJson(R"({"a":{"y":3},"b":[9],"c":true})");
    const JsonNode merged = MergeJsonObjects(a, b);
    // Nested objects merge key by key, but an array is replaced whole, so [9] takes the place of
    // [1,2].
    EXPECT_EQ(SafeToJson(merged), R"({"a":{"x":1,"y":3},"b":[9],"c":true})");
    EXPECT_EQ(SafeToJson(a), textA);
    EXPECT_EQ(SafeToJson(MergeJsonObjects(Value("[1]"), Value("2"))), "{}");

    // Removal by node goes by identity. The merged tree holds a copy of this node, so nothing is
    // removed until AddChildren puts the shared node there.
    TryRemove(merged, b->Get("b"));
    EXPECT_TRUE(merged->Contains("b"));
    AddChildren(*merged, *b);
    TryRemove(merged, b->Get("b"));
    // The node under "a" is now shared, so removing y from b empties it in the merged tree too.
    TryRemove(b->Get("a"), "y");
    merged->Set("c", JsonData::New(5));
    EXPECT_EQ(SafeToJson(merged), R"({"a":{},"c":5})");
}

TEST(Json, FuzzedTextIsRefusedOrSurvivesARoundTrip) {
    test::TestEngine game;
    test::Fuzz({R"({"a":{"b":[1,-2.5e3,null,true]},"s":"x\u00e9\n\ud83d\ude00","n":null})",
                R"([[[4294967296]],{},18446744073709551615,{"k":[]}])"},
               [&](const std::string& text) {
                   JsonNode tree;
                   try {
                       tree = LoadJson(text);
                   } catch (const JsonError&) {
                   }
                   EXPECT_THAT(game.TakeErrors(), testing::Each("Unexpected Token when reading JSONData"));
                   // A refused text leaves the tree null and has nothing to round-trip.
                   if (!tree) return;
                   // Copying, printing and loading again must print the same text, which catches
                   // losses in any of the three.
                   EXPECT_EQ(PrettyPrint(LoadJson(PrettyPrint(DeepCopyJson(tree)))), PrettyPrint(tree));
               });
}

}  // namespace
