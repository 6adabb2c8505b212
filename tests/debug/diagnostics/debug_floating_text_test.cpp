/*
 * Draws debug labels in a running test engine and follows them through the pool that lends them
 * out. A search of the scene that includes inactive objects counts the whole pool, while one that
 * skips them counts the labels now on loan. Stepping the game ends the frame and takes the labels
 * back, so a test looks at a label before it steps, or from a drawer that runs within the frame.
 */
#include "debug/diagnostics/debug_floating_text.h"

#include "debug/diagnostics/debug_floating_text_pool.h"
#include "engine/canvas/text.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using test::Near;

/// Every text the pool has made, lent or not.
std::vector<Ref<DebugFloatingText>> AllTexts() {
    return FindAllInScene<DebugFloatingText>(Inactive::INCLUDE);
}

std::vector<Ref<DebugFloatingText>> ShownTexts() {
    return FindAllInScene<DebugFloatingText>(Inactive::SKIP);
}

/// Draws its text every frame while enabled.
class Labeller : public Component {
public:
    void OnFrame() override { DebugFloatingText::Draw({1, 2, 3}, {}, "kept", colors::GREEN); }
};

class FloatingTexts : public testing::Test {
protected:
    test::TestEngine game;
};

TEST_F(FloatingTexts, ATextLastsForItsFrameUnlessDrawnAgain) {
    Transform& camera = game.Spawn("{position: [0, 5, -10], rotation: [20, 10, 0]}").GetTransform();
    DebugFloatingText::Draw({1, 0, 0}, {}, "once", colors::RED, camera);
    ASSERT_EQ(ShownTexts().size(), 1u);
    const DebugFloatingText& once = *ShownTexts()[0];
    EXPECT_EQ(once._pUiText()->GetText(), "once");
    EXPECT_EQ(once._pUiText()->GetColor(), colors::RED);
    EXPECT_THAT(once.GetTransform().Position(), Near({1, 0, 0}));
    EXPECT_THAT(once.GetTransform().Forward(), Near(camera.Forward()));
    EXPECT_THAT(once.GetTransform().Up(), Near(camera.Up()));
    // The first Draw fills the whole pool: 1 text is shown and 15 wait inactive.
    EXPECT_EQ(AllTexts().size(), 16u);
    EXPECT_EQ(once.Owner().Name(), "DebugFloatingText (Clone)");

    game.Step();
    EXPECT_THAT(ShownTexts(), testing::IsEmpty());

    SceneObject& labeller = game.Spawn("{}");
    labeller.AddComponent<Labeller>();
    for (int frame = 0; frame < 3; ++frame) {
        game.Step();
        // Between frames the text is back in the pool; within one it is out, as the drawing sees it.
        EXPECT_THAT(ShownTexts(), testing::IsEmpty());
    }
    std::vector<std::string> seen;
    // The drawer runs inside the frame, before the texts go back, so it sees what a search after
    // Step cannot. One "kept" for each of 3 frames also shows that no text of an earlier frame
    // lingers.
    game->SetDrawer([&] {
        for (const auto& text : ShownTexts()) seen.push_back(text->_pUiText()->GetText());
    });
    game.Step(3);
    EXPECT_THAT(seen, testing::ElementsAre("kept", "kept", "kept"));
}

TEST_F(FloatingTexts, TwentyTextsInAFrameDoubleThePoolAndAllComeBack) {
    // Twenty texts do not fit in 16, so the pool doubles once to 32 and reports the growth as an
    // error.
    for (int i = 0; i < 20; ++i) DebugFloatingText::Draw(Vec3(float(i)), {}, std::to_string(i), colors::WHITE);
    EXPECT_EQ(ShownTexts().size(), 20u);
    EXPECT_EQ(AllTexts().size(), 32u);
    EXPECT_THAT(game.TakeErrors(), testing::ElementsAre("Pool size increased: DebugFloatingTextPool"));

    game.Step();
    EXPECT_THAT(ShownTexts(), testing::IsEmpty());
    EXPECT_EQ(DebugFloatingTextPool::_pInstance()->_pActiveCount(), 0);
    // Thirty-two draws fill the pool exactly. Had one of the 20 earlier texts not come back, it
    // would have to grow again.
    for (int i = 0; i < 32; ++i) DebugFloatingText::Draw({}, {}, "again", colors::WHITE);
    EXPECT_EQ(AllTexts().size(), 32u);
}

TEST_F(FloatingTexts, TheOffsetFollowsTheCamerasAxesAndScale) {
    // The roll of 90 degrees makes the camera's up differ from the world's, and the scale doubles
    // the offset: a unit UP becomes 2 units along camera.Up().
    Transform& camera = game.Spawn("{position: [50, 50, 50], rotation: [0, 0, 90], scale: 2}").GetTransform();
    DebugFloatingText::Draw({1, 2, 3}, UP, "offset", colors::WHITE, camera);
    EXPECT_THAT(ShownTexts()[0]->GetTransform().Position(), Near(Vec3(1, 2, 3) + 2.f * camera.Up()));
    // Gives the first text back, so that index 0 below is the new one.
    game.Step();

    DebugFloatingText::Draw({1, 2, 3}, UP, "no camera", colors::WHITE);
    EXPECT_THAT(ShownTexts()[0]->GetTransform().Position(), Near({1, 2, 3}));
}

TEST_F(FloatingTexts, ATextTurnsOnlyForANewCameraOrAfterTheUpdates) {
    Transform& camera = game.Spawn("{rotation: [30, 0, 0]}").GetTransform();
    DebugFloatingText::Draw({}, {}, "turning", colors::WHITE, camera);
    DebugFloatingText& text = *ShownTexts()[0];
    // Undoing the turn by hand makes a second turn visible: had SetCamera acted on the same camera
    // again, the text would face along the camera instead of FORWARD.
    text.GetTransform().SetRotation({});
    text.SetCamera(camera);
    EXPECT_THAT(text.GetTransform().Forward(), Near(FORWARD)) << "the same camera again";

    camera.SetRotation(Euler({0, 45, 0}));
    game.Step();
    EXPECT_THAT(text.GetTransform().Forward(), Near(camera.Forward()));
    EXPECT_EQ(text._pCameraTrans(), &camera) << "kept until the next Draw";
}

TEST_F(FloatingTexts, ATemplateWithoutATextIsStillPlacedAndTurned) {
    Transform& camera = game.Spawn("{rotation: [0, 90, 0]}").GetTransform();
    // Spawned straight from a description instead of lent by the pool, so it has no text to write
    // to; the setters must cope with that.
    DebugFloatingText& bare = *game.Spawn("components: {DebugFloatingText: }").GetComponent<DebugFloatingText>();
    bare.SetText("unseen");
    bare.SetColour(colors::RED);
    bare.SetCamera(camera);
    EXPECT_THAT(bare.GetTransform().Forward(), Near(RIGHT));
    EXPECT_FALSE(bare._pUiText());
}

}  // namespace
