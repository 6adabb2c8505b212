#include "utilities/view_extensions.h"

#include "engine/canvas/ui_rect.h"
#include "engine/render/camera.h"
#include "engine/render/display/screen.h"
#include "support/test_engine.h"

namespace {

using namespace Extensions;
using engine::Vec3;

engine::Camera& MakeCamera() {
    return engine::SceneObject::Create("Eye").AddComponent<engine::Camera>();
}

TEST(ViewExtensions, MarginsShrinkOrWidenTheViewAndOnlyTheScreenTestIgnoresDepth) {
    test::TestEngine game;
    engine::Camera& camera = MakeCamera();
    const Vec3 justInside = camera.ViewportToWorld({0.95f, 0.5f, 10});
    const Vec3 justOutside = camera.ViewportToWorld({0.5f, 1.05f, 10});
    const Vec3 behind(0, 0, -10);
    EXPECT_TRUE(IsPointInFrustrum(camera, justInside));
    EXPECT_FALSE(IsPointInFrustrum(camera, justInside, 0.1f));
    EXPECT_TRUE(IsInView(camera, justOutside, 0.1f));
    EXPECT_FALSE(IsInView(camera, behind, 0.1f));
    EXPECT_TRUE(IsOnScreen(behind, camera));
    EXPECT_FALSE(IsOnScreen(justOutside, camera) || IsOnScreen(justInside, nullptr));
    EXPECT_TRUE(AreBoundsInView(camera, {justOutside, Vec3(1)}));
    EXPECT_FALSE(AreBoundsInView(camera, {behind, Vec3(1)}));
}

TEST(ViewExtensions, ProjectsBoxesAndFindsTheGround) {
    test::TestEngine game;
    engine::Camera& camera = MakeCamera();
    camera.SetFieldOfView(90);
    EXPECT_THAT(WorldToScreenBounds(camera, {{0, 0, 5}, Vec3(1)}).Max(), test::Near({390, 600, 6}));

    using VeltoEngine::CameraUtils::ViewToWorldPositionOnPlane;
    const engine::Plane ground{engine::UP, 0};
    Vec3 point;
    camera.GetTransform().SetLocalPose({3, 10, 4}, engine::Euler({90, 0, 0}), Vec3(1));
    EXPECT_TRUE(ViewToWorldPositionOnPlane(camera, {0.5f, 0.5f}, ground, point));
    EXPECT_THAT(point, test::Near({3, 0, 4}));
    camera.GetTransform().SetRotation(engine::Euler({-90, 0, 0}));
    EXPECT_FALSE(ViewToWorldPositionOnPlane(camera, {0.5f, 0.5f}, ground, point));
    EXPECT_EQ(point, Vec3(0));
}

TEST(ViewExtensions, AnElementsRectangleIsInPixels) {
    test::TestEngine game;
    engine::screen::SetSize({1080, 1920});
    engine::SceneObject& canvas = game.Spawn("components: {UiRect: {}, Canvas: {}}");
    auto& element = engine::SceneObject::Create("Button", canvas.GetTransform()).AddComponent<engine::UiRect>();
    element.PlaceFromEdge(engine::Edge::LEFT, 10, 100);
    element.PlaceFromEdge(engine::Edge::BOTTOM, 20, 50);
    game.Step();
    EXPECT_EQ(GetScreenSpaceRect(element), (engine::Rect{20, 40, 200, 100}));
}

}  // namespace
