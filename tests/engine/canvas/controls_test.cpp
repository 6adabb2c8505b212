// The controls of the interface kit, through the same reports that the window gives.
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/on_screen_stick.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/image.h"
#include "engine/gui/gui.h"
#include "support/toucher.h"

namespace {

using namespace engine;

// Half of the 540 x 960 screen these tests run on; y counts upwards from the bottom.
const Vec2 MIDDLE{270, 480};

// Lifts both points to z = 0 so that the three-dimensional matcher can compare them.
testing::Matcher<Vec2> Near(Vec2 expected) {
    return testing::ResultOf([](Vec2 actual) { return Vec3(actual, 0); }, test::Near({expected, 0}, 0.01f));
}

// Drives the controls with simulated fingers. The game is declared first because the event system
// and the finger are built from it.
class Controls : public testing::Test {
protected:
    /// Puts an element in the middle of a new canvas, and counts the clicks of its buttons.
    template <class T>
    T& Place(const std::string& element) {
        // The element becomes a child of the canvas, so the CanvasGroup beside the Canvas governs
        // it.
        const SceneObject& canvas = game.Spawn("{components: {Canvas: , CanvasGroup: }, children: [" + element + "]}");
        for (const auto& button : canvas.GetComponentsInChildren<Button>()) {
            button->OnClick.Subscribe(&game, [this] { ++clicks; });
        }
        // One frame passes before a test touches the new element or reads its place.
        game.Step();
        return *canvas.GetComponentInChildren<T>();
    }

    /// 400 wide over 874 of buttons.
    ScrollView& PlaceList() {
        const std::string item = "{components: {UiRect: {size: [205, 100]}, Button: }}";
        // The doubled braces are fmt's escape for single ones, and {0} puts the same button in
        // four times. With 874 of content in a view of 400, the list can scroll by 474.
        return Place<ScrollView>(
            fmt::format("{{template: ui/kit/list, overrides: {{Content: {{children: [{0}, {0}, {0}, {0}]}}}}}}", item));
    }

    OnScreenStick& PlaceStick() {
        // The order of -1 puts the stick below canvases of order 0, so a button lying over it gets
        // the press first.
        return Place<OnScreenStick>(R"({components: {Canvas: {order: -1}, OnScreenStick: {radius: 50, base: Base}},
            children: [{name: Base, components: {UiRect: {anchor: BOTTOM, size: 100}, Image: }}]})");
    }

    test::TestEngine game;
    EventSystem& events = *game.Spawn("components: {EventSystem: }").GetComponent<EventSystem>();
    test::Toucher finger{game};
    int clicks = 0;
};

TEST_F(Controls, AButtonClicksWhenReleasedOverIt) {
    Button& button = Place<Button>("{template: ui/kit/button}");
    finger.Press(MIDDLE);
    EXPECT_TRUE(button.IsPressed());
    finger.MoveBy({0, 200});
    EXPECT_FALSE(button.IsPressed());
    finger.Release();
    // The opposite path: a press that starts beside the button and ends over it must not click
    // either.
    finger.Press(MIDDLE + Vec2(0, 200));
    finger.MoveBy({0, -200});
    finger.Release();
    EXPECT_EQ(clicks, 0);

    // Both reports arrive before the next step, so no frame sees the finger down, and the click
    // must still come.
    input::Device().Press(MIDDLE);
    input::Device().Release();
    game.Step(2);
    EXPECT_EQ(clicks, 1) << "a tap shorter than a frame";
}

TEST_F(Controls, APressIsLostToWhateverComesBetween) {
    Button& button = Place<Button>("{template: ui/kit/button}");
    CanvasGroup& group = *button.GetComponentInParents<CanvasGroup>();
    SceneObject& cover = game.Spawn("{active: false, components: {Canvas: {order: 1}, Image: {takesPointer: true}}}");
    // Five ways to cut the button off, each undone by passing false so that the next round starts
    // from a working button.
    const std::function<void(bool)> obstacles[] = {
        [&](bool isOn) { events.SetEnabled(!isOn); },     [&](bool isOn) { group.SetInteractable(!isOn); },
        [&](bool isOn) { group.SetTakesPointer(!isOn); }, [&](bool isOn) { button.Owner().SetActive(!isOn); },
        [&](bool isOn) { cover.SetActive(isOn); },
    };
    for (const auto& setObstacle : obstacles) {
        finger.Press(MIDDLE);
        setObstacle(true);
        // The press began before the obstacle and ends behind it; the tap that follows happens
        // wholly behind it. Neither may click or leave the button pressed.
        finger.Release();
        finger.Tap(MIDDLE);
        EXPECT_FALSE(button.IsPressed());
        EXPECT_EQ(clicks, 0);
        setObstacle(false);
        finger.Tap(MIDDLE);
        // Shows that the button recovers, and sets the count back to 0 for the next obstacle.
        EXPECT_EQ(std::exchange(clicks, 0), 1);
    }
}

TEST_F(Controls, AButtonMayDestroyItsCanvasAndTwoFingersClickItOnce) {
    Button& button = Place<Button>("{template: ui/kit/button}");
    // Runs after the counter that Place subscribed. The handler destroys the canvas above the
    // button, so the button reference must not be used after the click.
    button.OnClick.Subscribe(&game, [&] { Destroy(button.GetTransform().Parent()->Owner()); });
    test::Toucher second(game, 1);
    // The first finger is still down on the button while the second taps it, so its release and
    // its later tap must find nothing left to click.
    finger.Press(MIDDLE);
    second.Tap(MIDDLE);
    finger.Release();
    finger.Tap(MIDDLE);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, AWorldCanvasIsReachedThroughItsCamera) {
    game.Spawn("{position: [5, 0, -10], components: {Camera: }}");
    // At a scale of 0.01 the 100-pixel square is one unit wide, 10 units straight ahead of the
    // camera. The middle of the screen therefore hits it, and 150 pixels to the right misses.
    const auto& sign = game.Spawn(
        "{position: [5, 0, 0], scale: 0.01, components: {UiRect: {size: 100}, "
        "Canvas: {world: true}, WorldSpaceUI: {canvas: .}, Button: }}");
    sign.GetComponent<Button>()->OnClick.Subscribe(&game, [this] { ++clicks; });
    finger.Tap(MIDDLE);
    finger.Tap(MIDDLE + Vec2(150, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, ASliderFollowsTheFingerPastItsEnds) {
    Slider& slider = Place<Slider>("{template: ui/kit/slider}");
    std::vector<float> values;
    slider.OnValueChanged.Subscribe(&game, [&](float value) { values.push_back(value); });
    finger.Press(MIDDLE - Vec2(75, 0));
    EXPECT_THAT(test::CentreOf(*FindByName("Handle")), Near(MIDDLE - Vec2(75, 0)));
    finger.MoveBy({300, 200});
    finger.MoveBy({20, 0});
    finger.Release();
    // The press 75 left of the middle gives 0.25, so the full track is 300 long. The next move
    // ends 225 right of the middle, past the end at 150, and is held at 1. The last 20 change
    // nothing and so raise no event.
    EXPECT_THAT(values, testing::ElementsAre(testing::FloatNear(0.25f, 1e-4f), 1));
}

TEST_F(Controls, AListTakesADragFromItsButtonsButLeavesThemTheirTaps) {
    ScrollView& list = PlaceList();
    finger.Press(MIDDLE - Vec2(50, 0));
    // Four pixels are too few to count as a drag, so the button keeps its click.
    finger.MoveBy({-4, 0});
    finger.Release();
    EXPECT_EQ(clicks, 1);
    finger.Tap(MIDDLE + Vec2(230, 0));
    EXPECT_EQ(clicks, 1) << "the mask hides that part of the list";

    finger.Press(MIDDLE + Vec2(100, 0));
    finger.MoveBy({-20, 0});
    // The 20 before this start the drag without scrolling. These 237 are half of the 474 there is
    // to scroll, hence the 0.5 below.
    finger.MoveBy({-237, 0}, 10);
    // Holding still lets the finger's speed die away; otherwise the release would send the list
    // coasting past the half.
    game.Run(0.5f);
    finger.Release();
    game.Run(1);
    EXPECT_NEAR(list.NormalizedPosition(HORIZONTAL), 0.5f, 0.01f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, AListCoastsSpringsBackAndTakesTheWheel) {
    ScrollView& list = PlaceList();
    finger.Press(MIDDLE);
    finger.MoveBy({-180, 0}, 6);
    finger.Release();
    // The finger covered at most 180 of 474, about 0.38; the rest of the way to 1 is coasting.
    EXPECT_LT(list.NormalizedPosition(HORIZONTAL), 0.5f);
    game.Run(2);
    EXPECT_NEAR(list.NormalizedPosition(HORIZONTAL), 1, 0.001f);

    list.SetNormalizedPosition(HORIZONTAL, 0);
    finger.Press(MIDDLE);
    finger.MoveBy({150, 0}, 6);
    // Below 0 the content has been pulled past its start, here by more than 23 pixels, and the
    // release has to bring it back.
    EXPECT_LT(list.NormalizedPosition(HORIZONTAL), -0.05f);
    finger.Release();
    game.Run(2);
    EXPECT_NEAR(list.NormalizedPosition(HORIZONTAL), 0, 0.001f);

    input::Device().TurnWheel(-2);
    game.Step();
    EXPECT_GT(list.NormalizedPosition(HORIZONTAL), 0.2f);
}

TEST_F(Controls, TheStickComesToTheFingerWhileAnotherPressesButtons) {
    OnScreenStick& stick = PlaceStick();
    Place<Button>("{template: ui/kit/button}");
    finger.Press({100, 200});
    EXPECT_THAT(test::CentreOf(*stick.BaseImage()), Near({100, 200}));
    finger.MoveBy({2, 0});
    // Two pixels lie within the dead zone. The next 23 make 25 in all, half of the radius of 50.
    EXPECT_THAT(stick.Axes(), Near({0, 0}));
    finger.MoveBy({23, 0});
    EXPECT_THAT(stick.Axes(), Near({0.5f, 0}));
    finger.MoveBy({275, 400});
    test::Toucher(game, 1).Tap(MIDDLE);
    // The finger is now (300, 400) from where it pressed, a length of 500. The push is capped at
    // 1, which keeps the direction: (0.6, 0.8).
    EXPECT_THAT(stick.Axes(), Near({0.6f, 0.8f}));
    EXPECT_EQ(clicks, 1);

    finger.Release();
    EXPECT_THAT(stick.Axes(), Near({0, 0}));
    // The base goes home to the bottom anchor, where its height of 100 puts the centre at 50.
    EXPECT_THAT(test::CentreOf(*stick.BaseImage()), Near({270, 50}));
}

TEST_F(Controls, KeysPushTheStickUnlessInputIsBlocked) {
    OnScreenStick& stick = PlaceStick();
    input::Device().PressKey(KeyCode::W);
    input::Device().PressKey(KeyCode::LEFT);
    game.Step();
    // Two keys at once give a diagonal of length 1, not (-1, 1).
    EXPECT_THAT(stick.Axes(), Near({-0.707f, 0.707f}));
    events.SetEnabled(false);
    // Read without a step, so blocking has to work at once although both keys are still down.
    EXPECT_THAT(stick.Axes(), Near({0, 0}));
}

class Tool : public Component {
public:
    int clicks = 0;

private:
    void OnImmediateGui() override {
        gui::BeginArea({200, 400, 140, 80});
        // The button is 300 high in an area of 80, so most of it is cut off and must not take taps
        // there.
        clicks += gui::Button({0, 0, 140, 300}, "Tool");
        gui::EndArea();
    }
};

TEST_F(Controls, TheImmediateGuiTakesTapsFromTheCanvasWithinItsArea) {
    Place<Button>("{template: ui/kit/button}");
    const Tool& tool = SceneObject::Create("Tool").AddComponent<Tool>();
    game.Step(2);
    // The immediate interface counts y from the top: this tap is at 470, inside the area's 400 to
    // 480. The later one is at 490, over the cut-off part of the button, and so reaches the
    // canvas.
    finger.Tap(MIDDLE + Vec2(0, 10));
    EXPECT_EQ(std::pair(tool.clicks, clicks), std::pair(1, 0));
    finger.Tap(MIDDLE - Vec2(0, 10));
    EXPECT_EQ(std::pair(tool.clicks, clicks), std::pair(1, 1));
}

}  // namespace
