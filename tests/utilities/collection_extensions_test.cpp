/*
 * Checks the list helpers: random picks, shuffles, resizing with callbacks, edits in place, and a
 * read-only view. Random helpers are drawn many times and the set of distinct results is compared,
 * so a forbidden result and an unreachable one both show up.
 */
#include "utilities/collection_extensions.h"

#include <map>
#include <set>

#include "support/test_engine.h"
#include "utilities/read_only_list_wrapper.h"

namespace {

using namespace CollectionExtensions;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Numbers = std::vector<int>;

/// Everything that `draw` gives in many tries.
template <class Draw>
auto Outcomes(Draw draw) {
    // A set sorts its results, so expectations list them in ascending order whatever order they
    // were drawn in.
    std::set<decltype(draw())> seen;
    for (int i = 0; i < 300; ++i) seen.insert(draw());
    return seen;
}

TEST(CollectionExtensions, RandomPicksReachExactlyTheAllowedElements) {
    const Numbers list = {1, 2, 3, 4};
    EXPECT_THAT(Outcomes([&] { return GetRandom(list); }), ElementsAre(1, 2, 3, 4));
    // A second argument of the element type is left out of the draw; 9 is not in the list, so it
    // excludes nothing.
    EXPECT_THAT(Outcomes([&] { return GetRandom(list, 2); }), ElementsAre(1, 3, 4));
    EXPECT_THAT(Outcomes([&] { return GetRandom(list, 9); }), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(Outcomes([&] { return GetRandom(list, [](int n) { return n > 2; }); }), ElementsAre(3, 4));
    // With no element left to pick, the result is the type's default value.
    EXPECT_EQ(GetRandom(Numbers{5}, 5), 0);
    EXPECT_EQ(GetRandom(Numbers{}), 0);

    Numbers bag = list;
    // A bool selects the overload that also takes the pick out of the list. The numbers are
    // distinct, so none equal to it may remain.
    const int taken = GetRandom(bag, true);
    EXPECT_EQ(bag.size(), 3u);
    EXPECT_FALSE(Contains(bag, taken));
}

TEST(CollectionExtensions, ListsOfReferencesGiveNoneWhenThereIsNoElement) {
    test::TestEngine game;
    std::vector<engine::Ref<engine::SceneObject>> objects;
    EXPECT_FALSE(First(objects) || Last(objects));
    auto& a = engine::SceneObject::Create("A");
    auto& b = engine::SceneObject::Create("B");
    objects = {a, b};
    // With a excluded, b is the only possible pick, so one draw is enough.
    EXPECT_EQ(GetRandom(objects, &a), &b);
    objects.insert(objects.begin() + 1, nullptr);
    // A null entry joins as empty text but keeps its separators, while a null list gives the word
    // NULL.
    EXPECT_EQ(Extensions::StringJoin(objects, ", "), "A, , B");
    EXPECT_EQ(Extensions::StringJoin(static_cast<Numbers*>(nullptr), ", "), "NULL");
}

TEST(CollectionExtensions, ShuffleMovesEveryElementAndPartialShuffleReachesEveryOrder) {
    const auto orders = [](void (*shuffle)(Numbers&)) {
        return Outcomes([=] {
            Numbers list = {1, 2, 3};
            shuffle(list);
            return list;
        });
    };
    // Of the six orders of three numbers, only these two leave no number in its old place.
    EXPECT_THAT(orders(Extensions::Shuffle), ElementsAre(Numbers{2, 3, 1}, Numbers{3, 1, 2}));
    EXPECT_EQ(orders(IListExtensions::PartialShuffle).size(), 6u);
}

TEST(CollectionExtensions, SetCountReportsEachIndexAndRefusesBadArguments) {
    Numbers list = {1, 2};
    std::string calls;
    // The returned function copies kind, which would otherwise be gone when it is called.
    const auto note = [&](char kind) { return [&calls, kind](int index) { calls += kind + std::to_string(index); }; };
    SetCount(list, 4, 7, note('a'), note('A'), note('r'), note('R'));
    EXPECT_THAT(list, ElementsAre(1, 2, 7, 7));
    SetCount(&list, 2, 7, note('a'), note('A'), note('r'), note('R'));
    // Growing reports indices 2 and 3 upwards, shrinking reports them from the end down, and each
    // index gets its lower-case call before its upper-case one.
    EXPECT_EQ(calls, "a2A2a3A3r3R3r2R2");

    EXPECT_THAT([&] { SetCountAtMost(list, -1); }, ThrowsMessage<std::out_of_range>(HasSubstr("countAtMost")));
    EXPECT_THAT([] { SetCountAtLeast(static_cast<Numbers*>(nullptr), 1); },
                ThrowsMessage<std::invalid_argument>("list is null"));
}

TEST(CollectionExtensions, EditsListsInPlace) {
    test::TestEngine game;
    Numbers list = {9, 9, 9, 9};
    CloneTo(Numbers{1, 2, 1}, list);
    Extensions::Add(list, {3});
    // Only the first 1 goes, and the absent 8 is passed over: 1, 2, 1, 3 becomes 2, 1, 3.
    Remove(list, {1, 8});
    // Push gives the longer list as its result; list itself stays without the 4, as the later
    // check shows.
    EXPECT_THAT(Push(list, 4), ElementsAre(2, 1, 3, 4));

    // Elements added during the walk are visited too: 3 adds 5, and reaching 5 adds 6.
    ForEach(list, [&](int n) {
        if (n == 3) list.push_back(5);
        if (n == 5) list.push_back(6);
    });
    EXPECT_THAT(list, ElementsAre(2, 1, 3, 5, 6));

    std::optional<Numbers> array;
    // The last argument decides what a missing array means: false reports an error and leaves it
    // missing, true creates it.
    SetLength(array, 2, 7, false);
    EXPECT_THAT(game.TakeErrors(), ElementsAre("array is null"));
    SetLength(array, 1, 7, true);
    SetLength(array, 2, 8, false);
    // The old element is kept and only the new place takes the fill value 8.
    EXPECT_EQ(array, (Numbers{7, 8}));

    const std::map<int, int> squares = {{2, 4}, {3, 9}};
    Extensions::EnumerateDictionary(&squares, [&](int key, int value) { array->push_back(key + value); });
    EXPECT_EQ(array, (Numbers{7, 8, 6, 12}));
}

TEST(ReadOnlyListWrapper, FollowsItsFunctionAndRefusesWrites) {
    const Numbers first = {1}, second = {2, 3};
    const Numbers* current = &first;
    VeltoEngine::ReadOnlyListWrapper<int> view([&] { return current; });
    EXPECT_EQ(Last(view), 1);
    // The view asks its function again at each use, so it now shows the second list without being
    // rebuilt.
    current = &second;
    EXPECT_EQ(view.IndexOf(3), 1);

    Numbers copy(3);
    view.CopyTo(copy, 1);
    EXPECT_THAT(copy, ElementsAre(0, 2, 3));
    // Two elements from index 2 need four places, and copy has three.
    EXPECT_THROW(view.CopyTo(copy, 2), std::out_of_range);
    EXPECT_THAT([&] { view.Add(4); }, ThrowsMessage<std::logic_error>("Cannot add item in readonly list"));
}

}  // namespace
