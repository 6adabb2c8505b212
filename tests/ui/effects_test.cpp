/*
 * Runs small interface effects in a real engine and checks scale, height and alpha at chosen
 * moments. Each test spawns its objects from YAML, starts or restarts an effect and reads the
 * result back, most after stepping a known time. Some pack two values into a Vec3, so that one
 * Near compares both. Where a check must fall exactly on the end of a phase, frames last 0.125 s,
 * which a float holds exactly.
 */
#include "engine/scene/transform.h"
#include "support/test_engine.h"
#include "ui/effects/emoji.h"
#include "ui/effects/fade_in_up_and_out.h"
#include "ui/effects/react_bounce.h"
#include "ui/effects/scale_popper.h"
#include "ui/effects/speech_bubble.h"

namespace {

using engine::Vec3;
using test::Near;

TEST(ReactBounce, SquashesAtOnceAndRecovers) {
    test::TestEngine game;
    for (const bool isHeightOnly : {false, true}) {
        const auto& object = game.Spawn(
            fmt::format("{{scale: 2, components: {{ReactBounce: {{bypassHorizontal: {}}}}}}}", isHeightOnly));
        object.GetComponent<ReactBounce>()->Bounce(1, false);
        game.Step();
        // The first frame already shows the squash from 2 to 1.236; with `bypassHorizontal` only
        // the height changes.
        const float width = isHeightOnly ? 2 : 1.236f;
        EXPECT_THAT(object.GetTransform().LocalScale(), Near({width, 1.236f, width}));
        game.Run(1.1f);
        EXPECT_THAT(object.GetTransform().LocalScale(), Near(Vec3(2), 0.01f));
    }
}

TEST(ScalePopper, EndsOnceAtItsBaseScaleWithEveryEasing) {
    using enum Easing::EaseType;
    test::TestEngine game;
    for (const Easing::EaseType easing : {EaseInSine, EaseOutSine, EaseOutBounce}) {
        engine::SceneObject& object = game.Spawn("scale: 3");
        int ends = 0;
        ScalePopper::Pop(object, 2, 0.1f, 0.21f, easing, easing, [&] { ++ends; });
        game.Run(0.11f);
        // The 0.11 s make 7 frames, just past the 0.1 s rise, when the scale is near 3 times 2.
        EXPECT_GT(object.GetTransform().LocalScale().x, 5);
        game.Run(0.25f);
        // By now 22 frames, about 0.37 s, have passed, more than the 0.31 s of both phases.
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(object.GetComponent<ScalePopper>());
        EXPECT_THAT(object.GetTransform().LocalScale(), Near(Vec3(3)));
    }
}

TEST(FadeInUpandOut, RisesHoldsAndLeavesEvenWhenAPhaseEndsExactlyOnAFrame) {
    test::TestEngine game;
    const auto& object =
        game.Spawn("{position: [0, 10, 0], components: {Image: {color: [white, 0]}, FadeInUpandOut: }}");
    const auto heightAndAlpha = [&] {
        return Vec3(object.GetTransform().Position().y, object.GetComponent<engine::Image>()->Alpha(), 0);
    };
    game.Step();
    EXPECT_THAT(heightAndAlpha(), Near({8, 0, 0}));
    // Starts again from the bottom, so that the checks fall 0.5, 1.25 and 2 s later.
    object.GetComponent<FadeInUpandOut>()->Reset();
    game.Step(4, 0.125f);
    EXPECT_THAT(heightAndAlpha(), Near({10, 1, 0}));
    game.Step(6, 0.125f);
    EXPECT_THAT(heightAndAlpha(), Near({10, 1, 0}));
    game.Step(6, 0.125f);
    EXPECT_THAT(heightAndAlpha(), Near({12, 0, 0}));
}

TEST(SpeechBubble, FacesTheCameraAndGivesWayToHideAll) {
    test::TestEngine game;
    // Turned on two axes, so a bubble that kept its default direction would fail.
    const auto& camera = game.Spawn("{rotation: [40, 30, 0], components: {Camera: }}");
    const auto& object = game.Spawn("components: {CanvasGroup: , SpeechBubble: }");
    const auto scaleAndAlpha = [&] {
        return Vec3(object.GetTransform().LocalScale().x, object.GetComponent<engine::CanvasGroup>()->Alpha(), 0);
    };
    object.GetComponent<SpeechBubble>()->Show();
    game.Step(2, 0.125f);
    EXPECT_THAT(scaleAndAlpha(), Near({1, 0.5f, 0}));
    EXPECT_THAT(object.GetTransform().Forward(), Near(camera.GetTransform().Forward()));
    SpeechBubble::HideAll(true);
    game.Run(2);
    EXPECT_THAT(scaleAndAlpha(), Near({0, 0, 0}));
    // Brings the bubble back without another Show.
    SpeechBubble::HideAll(false);
    game.Run(0.55f);
    EXPECT_THAT(scaleAndAlpha(), Near({1, 1, 0}));
}

TEST(Emoji, ShowsOneEffectAtATime) {
    test::TestEngine game;
    // SAD is listed twice, the second time without an object, and Sad must still appear.
    const auto& object = game.Spawn(
        "{components: {Emoji: {emojiData: [[SAD, Sad], [SCARED, Scared], [SAD, ~]]}}, "
        "children: [{name: Sad}, {name: Scared}]}");
    // Both children exist but are hidden from the start, so FindByName does not find them.
    EXPECT_FALSE(engine::FindByName("Sad") || engine::FindByName("Scared"));
    object.GetComponent<Emoji>()->ShowEmoji(Emoji::EEmoji::SCARED);
    object.GetComponent<Emoji>()->ShowEmoji(Emoji::EEmoji::SAD);
    EXPECT_TRUE(engine::FindByName("Sad") && !engine::FindByName("Scared"));
}

}  // namespace
