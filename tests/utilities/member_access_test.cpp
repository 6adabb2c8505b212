/*
 * Reads and writes members by name through reflected values, covering fields, getter and setter
 * pairs, lists, arrays and object references. The fixture keeps one BigCrate and a view onto it,
 * so writes through the view show up directly in the crate. Type mismatches throw and leave the
 * old value, while unknown names and list access to a plain member are logged.
 */
#include "utilities/reflection/member_access.h"

#include "engine/reflection/type_of.h"
#include "support/test_engine.h"

namespace {

using namespace Extensions;
using engine::TypeOf;
using engine::ViewOf;
using testing::ElementsAre;
using testing::StartsWith;

// The private field is described as well, which is what lets lookup by name reach it from outside.
class Crate {
public:
    float size = 1;

private:
    int secret = 7;

    BOOST_DESCRIBE_CLASS(Crate, (), (size), (), (secret))
};

// Reuses both names from its base on purpose: secret is a second field with another value, and
// size is a method returning int where the base has a float field.
struct BigCrate : Crate {
    int size() const { return 2; }
    std::vector<int> _pKept() const { return kept; }
    void _pKept(std::vector<int> value) { kept = std::move(value); }

    int secret = 8;
    std::vector<int> list{1, 2}, kept;
    std::array<int, 2> pair{3, 4};
    engine::Ref<engine::Transform> place;

    // The two overloads of _pKept need their signatures spelled out, since the name alone would be
    // ambiguous.
    BOOST_DESCRIBE_CLASS(BigCrate, (Crate),
                         (secret, list, pair, place, size, (std::vector<int>() const)_pKept,
                          (void(std::vector<int>))_pKept),
                         (), ())
};

class MemberAccess : public testing::Test {
protected:
    test::TestEngine game;
    BigCrate crate;
    // Declared after crate because it views it, and members are built in order of declaration.
    const ReflectedValue target = ViewOf(crate);
};

TEST_F(MemberAccess, AncestorsAndFieldsComeFirst) {
    // The base's private 7 wins over the derived 8. For size the float field is found first, yet
    // int also counts as present through the method, and bool matches neither.
    EXPECT_EQ(GetFieldOrProperty(target, "secret").ToString(), "7");
    EXPECT_EQ(GetFieldOrPropertyType(target, "size"), &TypeOf<float>());
    EXPECT_TRUE(HasFieldOrProperty(target, "size", &TypeOf<int>()));
    EXPECT_FALSE(HasFieldOrProperty(target, "size", &TypeOf<bool>()));
}

TEST_F(MemberAccess, ListsAndArraysConvertIntoEachOther) {
    // Assigning a list to itself must keep its contents. The values then travel: 3, 4 from pair to
    // kept, 1, 2 from list to pair, and 3, 4 from kept back to list.
    SetFieldOrProperty(target, "list", ViewOf(crate.list));
    SetFieldOrProperty(target, "_pKept", ViewOf(crate.pair));
    SetFieldOrProperty(target, "pair", ViewOf(crate.list));
    EXPECT_THAT(crate.pair, ElementsAre(1, 2));
    SetFieldOrProperty(target, "list", GetFieldOrProperty(target, "_pKept"));
    EXPECT_THAT(crate.list, ElementsAre(3, 4));
}

TEST_F(MemberAccess, ARefTakesAnObjectOfItsClassOrNone) {
    engine::SceneObject& wall = game.Spawn("name: Wall");
    SetFieldOrProperty(target, "place", wall.GetTransform());
    // The scene object is not a Transform, so the write throws and the earlier reference stays. An
    // empty value then clears it.
    EXPECT_THROW(SetFieldOrProperty(target, "place", wall), std::invalid_argument);
    EXPECT_EQ(crate.place, &wall.GetTransform());
    SetFieldOrProperty(target, "place", {});
    EXPECT_FALSE(crate.place);
}

TEST_F(MemberAccess, AMistakeChangesNothing) {
    std::vector<int> three{7, 8, 9};
    std::vector<float> reals{1};
    // Three elements do not fit an array of two, and floats are not converted into a list of int.
    EXPECT_THROW(SetFieldOrProperty(target, "pair", ViewOf(three)), std::invalid_argument);
    EXPECT_THROW(SetFieldOrProperty(target, "list", ViewOf(reals)), std::invalid_argument);
    EXPECT_THROW(GetArrayOrListElement(ViewOf(three), -1), std::out_of_range);
    EXPECT_THAT(crate.list, ElementsAre(1, 2));

    SetFieldOrProperty(target, "size", ViewOf(three));
    // The final false silences the report, so this missing name is absent from the errors below.
    SetFieldOrProperty(target, "lid", {}, false);
    EXPECT_FALSE(GetFieldOrProperty(game.Spawn("name: Wall"), "lid"));
    EXPECT_FALSE(GetFieldOrPropertyType(TypeOf<int>(), "lid"));
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre(StartsWith("Member is not array/list!, Field=size, Target="),
                            "Property \"lid\" not found on Wall!", "Property \"lid\" not found on type int!"));
}

}  // namespace
