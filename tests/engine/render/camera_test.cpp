/*
 * Checks the camera's conversions between world, viewport and screen, the choice of the main
 * camera, the screen's sizes, and what renderers and culling groups take to be visible.
 * SpawnCamera gives a view of 90 degrees, so at depth d it reaches d up and down, and d times the
 * aspect ratio sideways; the expected values follow from that.
 */
#include "engine/render/camera.h"

#include "engine/render/culling_group.h"
#include "engine/render/display/screen.h"
#include "engine/render/mesh_renderer.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using test::Near;

Camera& SpawnCamera(test::TestEngine& game, const std::string& pose = "") {
    return *game.Spawn("{components: {Camera: {fieldOfView: 90, farClip: 100}}, " + pose + "}").GetComponent<Camera>();
}

TEST(Camera, ConvertsBetweenWorldViewportAndScreen) {
    test::TestEngine game;
    screen::SetSize({400, 800});
    const Camera& camera = SpawnCamera(game, "position: [1, 2, 3], rotation: [0, 90, 0], scale: 3");

    // Looking along +x, the camera has -z on its right.
    EXPECT_THAT(camera.WorldToViewport({11, 2, 3}), Near({0.5f, 0.5f, 10}));
    // At depth 10 a screen of 400 by 800 shows 10 upwards and 5 sideways, so 10 up and 5 to the
    // right is the top right corner.
    EXPECT_THAT(camera.WorldToScreen({11, 12, -2}), Near({400, 800, 10}, 0.01f));
    EXPECT_THAT(camera.ScreenToWorld({0, 0, 10}), Near({11, -8, 8}));
    EXPECT_FLOAT_EQ(camera.WorldToViewport({-4, 2, 3}).z, -5);

    const Ray ray = camera.ScreenRay({200, 0});
    EXPECT_THAT(ray.direction, Near(Normalized(Vec3(1, -1, 0))));
    // The ray begins on the near plane, not at the camera's position.
    EXPECT_NEAR(camera.WorldToViewport(ray.origin).z, camera.NearClip(), 1e-4f);
}

TEST(Camera, TheMainOneIsTheOldestThatIsEnabled) {
    test::TestEngine game;
    EXPECT_FALSE(Camera::Main());
    Camera& first = SpawnCamera(game);
    Camera& second = SpawnCamera(game);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main().Get(), &second);
    first.SetEnabled(true);
    // Enabled again, the first camera takes its place back, so age does not count from the last
    // enabling.
    EXPECT_EQ(Camera::Main().Get(), &first);
}

TEST(Screen, KeepsAnAreaAndScalesToTheNearestPixel) {
    screen::SetSize({0, 500});
    EXPECT_EQ(screen::Size(), screen::DEFAULT_SIZE);
    screen::SetRenderScale(0.625f);
    // The default size is 540 by 960: 540 * 0.625 is 337.5, which rounds up to 338.
    EXPECT_EQ(screen::RenderSize(), glm::ivec2(338, 600));
    screen::SetSafeInsets(0, 20, 0, 60);
    EXPECT_EQ(screen::SafeArea(), (Rect{0, 20, 540, 880}));
}

TEST(Visibility, FollowsTheCameraWithNoWindow) {
    test::TestEngine game;
    // The model is all pieces, so the renderer on its root has no triangles of its own.
    SceneObject& figure = game.Spawn("components: {ModelRenderer: render/models#figure}");
    const Ref<Renderer> renderer = figure.GetComponentInChildren<Renderer>();
    EXPECT_FALSE(renderer->IsVisible());
    Camera& camera = SpawnCamera(game);

    // At depth 10 the view ends 10 below its centre, but the figure reaches above its origin, so
    // at -12 its top still shows and at -14 it does not.
    const std::pair<Vec3, bool> cases[] = {{{0, 0, 10}, true},    {{0, 0, -10}, false}, {{0, -12, 10}, true},
                                           {{0, -14, 10}, false}, {{8, 0, 10}, false},  {{0, 0, 102}, false}};
    for (const auto& [position, isVisible] : cases) {
        figure.GetTransform().SetPosition(position);
        EXPECT_EQ(renderer->IsVisible(), isVisible) << testing::PrintToString(position);
    }
    // The last case left the figure at depth 102, just past the old far clip of 100.
    camera.SetFarClip(200);
    EXPECT_TRUE(renderer->IsVisible());
    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->IsVisible());
}

TEST(CullingGroup, StartsInvisibleAndReportsOnlyChanges) {
    test::TestEngine game;
    Camera& camera = SpawnCamera(game);
    auto group =
        std::make_unique<CullingGroup>(camera, std::vector<CullingGroup::Sphere>{{{0, 0, 20}, 1}, {{0, 0, -20}, 1}});
    std::vector<std::pair<int, bool>> changes;
    group->OnVisibilityChanged.Subscribe(&game,
                                         [&](int index, bool isVisible) { changes.emplace_back(index, isVisible); });

    game.Step(3);
    camera.GetTransform().SetRotation(Euler({0, 180, 0}));
    game.Step(3);
    // Sphere 1 starts out of view and is not reported until the turn, and repeated steps without a
    // change add nothing.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {1, true}}));

    // A handler may drop the group.
    group->OnVisibilityChanged.Subscribe(&game, [&](int, bool) { group.reset(); });
    camera.GetTransform().SetRotation({});
    game.Step(2);
    // Turning back changes both spheres, but the second handler drops the group at the first
    // report, so only one more is added to the three.
    EXPECT_EQ(changes.size(), 4u);
}

}  // namespace
