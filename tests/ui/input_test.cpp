/*
 * Plays a kit button and the on-screen stick inside a test engine, with presses from code and from
 * a finger. Clicks are counted to tell real presses from refused ones, and the stick's axes are
 * read in mid-drag to tell whether it takes input.
 */
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/on_screen_stick.h"
#include "support/toucher.h"
#include "ui/input/joystick_fader.h"
#include "ui/input/simulate_button_press.h"

namespace {

using engine::Vec2;

TEST(SimulateButtonPress, GoesThroughARealPressAndHandsInputBack) {
    test::TestEngine game;
    const auto button = game.Spawn("{components: {Canvas: }, children: [{template: ui/kit/button}]}")
                            .GetComponentInChildren<engine::Button>();
    int clicks = 0;
    button->OnClick.Subscribe(&game, [&] { ++clicks; });
    // With no event system in the scene yet, this attempt only logs an error. The total of one
    // click further down shows that it left no press behind.
    SimulateButtonPress::SimulateButtonPressAttempt(*button);
    EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(testing::HasSubstr("without OverridableInput")));

    game.Spawn("components: {EventSystem: , OverridableInputModule: }");
    SimulateButtonPress::SimulateButtonPressAttempt(*button);
    game.Step();
    EXPECT_TRUE(button->IsPressed());
    game.Step(5);
    EXPECT_EQ(clicks, 1);
    test::Toucher(game).Tap(test::CentreOf(*button));
    EXPECT_EQ(clicks, 2);
}

TEST(JoystickFader, SwitchesInputAtOnceAndTheLatestFadeWins) {
    test::TestEngine game;
    game.Spawn("components: {EventSystem: }");
    const auto& stick = game.Spawn("template: ui/joystick");
    test::Toucher finger(game);
    const auto steers = [&] {
        finger.Press({270, 300});
        finger.MoveBy({100, 0});
        const Vec2 axes = stick.GetComponent<engine::OnScreenStick>()->Axes();
        finger.Release();
        return axes != Vec2(0);
    };
    game.Step();
    EXPECT_FALSE(steers());
    JoystickFader::_pInstance()->Fade(1, 2, true);
    EXPECT_TRUE(steers());
    // Replaces the two-second fade to 1 while that is still running. Three seconds outlast both,
    // so an alpha of 0 means the older fade stopped writing.
    JoystickFader::_pInstance()->Fade(0, 0.25f, true);
    game.Run(3);
    EXPECT_EQ(stick.GetComponent<engine::CanvasGroup>()->Alpha(), 0);
    EXPECT_TRUE(steers());
}

}  // namespace
