/*
 * Checks how DataPath turns text into names and indices, and how GetValue, SetValue and GetType
 * follow such a path through an object. Shelf is the object walked: it offers a list, a shared
 * pointer, an engine reference and a property that builds its value anew. Fixed cases come first,
 * then mutated text that must still parse and be followed.
 */
#include "engine/reflection/type_of.h"
#include "storage/data_path_extensions.h"
#include "support/mutator.h"
#include "support/test_engine.h"

namespace {

using namespace VeltoEngine::DataPathExtensions;
using engine::TypeOf;
using engine::ViewOf;
using VeltoEngine::DataPath;

struct Shelf {
    // Returns a temporary whose text is too long to be stored inside the string object, so a path
    // value must keep it alive and not just point to it.
    std::vector<std::string> _pLabels() const { return {"a label too long for a short string"}; }

    std::vector<engine::Vec3> items{{1, 2, 3}};
    std::shared_ptr<Shelf> next;
    engine::Ref<engine::Transform> place;

    BOOST_DESCRIBE_CLASS(Shelf, (), (items, next, place, _pLabels), (), ())
};

TEST(DataPath, ParsesAndEditsToItsCanonicalText) {
    DataPath path(" a . b [ 2 ] . c");
    DataPath dotted("a");
    // Goes in as one element despite its dot, so the parent is "a" and not "a.x".
    dotted.Add("x.y");
    // Empty parts between dots drop out, and whole numbers become indices, with +02 read as 2.
    // 2147483648 is one above the int32 range and stays a name. A count of -1 in Subpath means up
    // to the end, and INT32_MAX is cut to what is there.
    const std::pair<DataPath, const char*> cases[] = {
        {path, "a.b[2].c"},
        {DataPath("a..+02.-1.x1[y]"), "a[2][-1].x1.y"},
        {DataPath("a[2147483648][]"), "a.2147483648."},
        {DataPath::Combine(DataPath(0), "c[1]"), "[0].c[1]"},
        {DataPath::GetParent(path), "a.b[2]"},
        {DataPath::GetParent(DataPath(3)), ""},
        {DataPath::GetParent(DataPath()), ""},
        {DataPath::GetParent(DataPath("a.b]]")), "a"},
        {DataPath::GetParent(dotted), "a"},
        {path.Subpath(1, 2), "b[2]"},
        {path.Subpath(2, -1), "[2].c"},
        {path.Subpath(3, INT32_MAX), "c"},
    };
    for (const auto& [made, text] : cases) EXPECT_EQ(made.ToString(), text);
    // The source is the very path that grows, so only its old elements may be copied.
    path.Add(path);
    EXPECT_EQ(path.ToString(), "a.b[2].c.a.b[2].c");
}

TEST(DataPath, FollowsFieldsPropertiesPointersAndRefs) {
    test::TestEngine game;
    Shelf shelf{.next = std::make_shared<Shelf>(), .place = game.Spawn("name: Wall").GetTransform()};
    float nine = 9;
    SetValue(DataPath("next.items[0].y"), ViewOf(shelf), ViewOf(nine));
    SetValue(DataPath("place._scale.x"), ViewOf(shelf), ViewOf(nine));
    EXPECT_EQ(shelf.next->items[0], engine::Vec3(1, 9, 3));
    EXPECT_EQ(shelf.place->LocalScale().x, 9);
    EXPECT_EQ(GetValue(DataPath("next._pLabels[0]"), ViewOf(shelf)).ToString(), shelf._pLabels()[0]);
    EXPECT_EQ(GetValue(DataPath(), ViewOf(shelf)).As<Shelf>(), &shelf);
    // Only types are followed here, so the null pointer and the missing eighth label do not
    // matter.
    EXPECT_EQ(GetType(DataPath("next.next._pLabels[7]"), TypeOf<Shelf>()), &TypeOf<std::string>());
    EXPECT_EQ(GetType(DataPath("place._scale"), TypeOf<Shelf>()), &TypeOf<engine::Vec3>());
    EXPECT_FALSE(GetType(DataPath("next[0]"), TypeOf<Shelf>()));

    for (const char* nowhere : {"missing", "items[1]", "items[-1].x", "[0]", "items.x", "next.next.items[0].x"}) {
        SetValue(DataPath(nowhere), ViewOf(shelf), ViewOf(nine));
        EXPECT_FALSE(GetValue(DataPath(nowhere), ViewOf(shelf))) << nowhere;
    }
}

TEST(DataPath, FuzzedTextIsAlwaysSomePath) {
    Shelf shelf{.next = std::make_shared<Shelf>()};
    test::Fuzz({"next.items[0].x", "_pLabels [0]", "items.-1]].place[2147483647]"}, [&](const std::string& text) {
        const DataPath path(text);
        ASSERT_EQ(path._pElements().size(), path._pIndices().size());
        EXPECT_EQ(DataPath::GetParent(DataPath::Combine(path, 1)).ToString(), path.ToString());
        const VeltoEngine::ReflectedValue value = GetValue(path, ViewOf(shelf));
        // Writing to a place that was not found has to be harmless.
        if (!value) return SetValue(path, ViewOf(shelf), {});
        EXPECT_EQ(&VeltoEngine::HeldType(*GetType(path, TypeOf<Shelf>())), &value.Type());
    });
}

}  // namespace
