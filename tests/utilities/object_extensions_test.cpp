/*
 * Checks helpers for components, prefabs, hierarchy search and text, then the delayed calls that
 * owners can schedule. Objects live in a TestEngine, and stepping it advances both frames and
 * time. Failures to instantiate are seen through the engine's error log as well as the empty
 * result.
 */
#include "utilities/object_extensions.h"

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "support/test_engine.h"
#include "utilities/invoke_extensions.h"

namespace {

using namespace Extensions;
using engine::SceneObject;
using testing::ElementsAre;

class Trinket : public engine::Component {
    BOOST_DESCRIBE_CLASS(Trinket, (engine::Component), (), (), ())
};
// Registration lets the prefab text below name this component.
ENGINE_REGISTER(Trinket);

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, parent.GetTransform());
}

TEST(ObjectExtensions, EnsureComponentAddsOnlyOnce) {
    test::TestEngine game;
    SceneObject& box = SceneObject::Create("Box");
    int added = 0;
    Trinket& trinket = EnsureComponent<Trinket>(box, [&](Trinket&) { ++added; });
    // Passing a component looks on the object that holds it, so the existing Trinket comes back
    // and the callback is not run again.
    EXPECT_EQ(&EnsureComponent<Trinket>(trinket, [&](Trinket&) { ++added; }), &trinket);
    EXPECT_EQ(added, 1);
}

TEST(ObjectExtensions, InstantiateReportsWhatIsMissing) {
    test::WriteContent("resources/Charm", "components: {Trinket: {}}");
    test::WriteContent("resources/Pebble", "name: Pebble");
    test::TestEngine game;
    EXPECT_TRUE(Extensions::Instantiate<Trinket>("Charm"));
    EXPECT_FALSE(Extensions::Instantiate<Trinket>("Absent"));
    EXPECT_FALSE(Extensions::Instantiate<Trinket>("Pebble"));
    EXPECT_THAT(game.TakeErrors(), ElementsAre("Couldn't load prefab \"Absent\" from resources",
                                               testing::StartsWith("Object \"Pebble\" does not have component")));

    // The failed call returned nothing, but its Pebble had already been created and stays in the
    // scene until it is destroyed here.
    engine::Ref<SceneObject> leftOver = engine::FindByName("Pebble");
    ASSERT_TRUE(leftOver);
    hardDestroyGameObject(leftOver);
    // The reference reads as empty at once, while the lookup by name is checked after a step.
    EXPECT_FALSE(leftOver);
    game.Step();
    EXPECT_FALSE(engine::FindByName("Pebble"));
}

TEST(ObjectExtensions, WalksTheWholeHierarchyNearestChildrenFirst) {
    test::TestEngine game;
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& deep = Child(Child(Child(root, "A"), "B"), "Goal");
    Child(Child(root, "C"), "Goal");
    deep.SetActive(false);
    // Direct children are compared first, then each child's subtree is searched in turn. That is
    // why the deeper Goal under A is found before the shallower one under C, until root gets a
    // Goal of its own. Inactive objects are found, but the starting object is not.
    EXPECT_EQ(GetFullName(*FindChildDeep(root.GetTransform(), "Goal"), '>'), ">Root>A>B>Goal");
    Child(root, "Goal");
    EXPECT_EQ(GetFullName(*FindChildDeep(root.GetTransform(), "Goal")), "/Root/Goal");
    EXPECT_FALSE(FindChildDeep(root.GetTransform(), "Root"));

    SetLayerRecursively(root, 6);
    SetTagRecursively(root, "Deck");
    EXPECT_TRUE(deep.Layer() == 6 && deep.HasTag("Deck"));
}

TEST(ObjectExtensions, TypesColoursAndMarkup) {
    const auto& trinket = engine::TypeOf<Trinket>();
    const auto& component = engine::TypeOf<engine::Component>();
    EXPECT_TRUE(Is(trinket, component));
    // The relation is strict, so a type does not count as its own descendant.
    EXPECT_FALSE(Is(trinket, trinket) || Is(component, trinket));
    // Channels are scaled by 255 and cut down but not clamped: 1.5 gives 382, or 17E in hex, and
    // the text grows by a digit. Alpha is left out.
    EXPECT_EQ(ToRGBHash({1.5f, 0.5f, 0, 0}), "#17E7F00");
    // Only the angle brackets are escaped; the ampersand passes through.
    EXPECT_EQ(PrintFormatXML("<b>&</b>"), "&lt;b&gt;&&lt;/b&gt;");
}

TEST(InvokeExtensions, OnlyTimedCallsFollowTheTimeScaleAndCanBeCancelled) {
    test::TestEngine game;
    Trinket& owner = SceneObject::Create("Owner").AddComponent<Trinket>();
    std::string calls;
    // The mark is copied because the returned closure outlives the parameter, while calls is
    // shared by reference so the order is recorded in one string.
    const auto note = [&](char mark) { return [&calls, mark] { calls += mark; }; };

    // With the scale at 0 the named calls stand still, while frame counts and unscaled time go on.
    engine::time::SetScale(0);
    InvokeRepeating(owner, "Tick", note('t'), 1);
    Invoke(owner, "Tock", note('x'), 1);
    Invoke_TimeScaleIndependent(owner, note('r'), 0.5f);
    Invoke_AfterFrames(owner, note('f'), 2);
    Invoke_AfterFrames(owner, note('0'), 0);
    CancelInvoke(owner, "Tock");
    game.Step();
    EXPECT_EQ(calls, "0");
    game.Step();
    EXPECT_EQ(calls, "0f");
    game.Run(2);
    EXPECT_EQ(calls, "0fr");
    engine::time::SetScale(1);
    game.Run(2.5f);
    // At normal scale 2.5 seconds hold two ticks of the repeating call, and the cancelled Tock
    // never appears.
    EXPECT_EQ(calls, "0frtt");
}

}  // namespace
