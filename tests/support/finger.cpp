/*
 * Plays the game by touch, through the engine's input device. There is one finger, so a drag or a
 * tap first lifts it from the stick, and a frame is run after each press and lift to let the game
 * react. Whether something can be touched is decided by what the event system finds on top at that
 * point. A held stick is remembered between calls by the point where it was pressed.
 */
#include "support/finger.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/controls/on_screen_stick.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/ui_rect.h"
#include "engine/input/input.h"
#include "engine/render/display/screen.h"
#include "engine/scene/scene.h"

using engine::Button;
using engine::Ref;
using engine::Vec2;

namespace test {
namespace {

constexpr float LEAST_VISIBLE_ALPHA = 0.2f;
constexpr int DRAG_FRAMES = 12;

Vec2 CentreOf(const Button& button) {
    const auto corners = button.GetRect().WorldCorners();
    return Vec2(corners[0] + corners[2]) / 2.0f;
}

bool Hits(Vec2 point, const engine::Component& control) {
    // What lies on top may be a child of the control, such as a label, so ancestry is compared and
    // not identity.
    const Ref<engine::SceneObject> top = engine::EventSystem::ObjectAt(point);
    return top && top->GetTransform().IsUnder(control.GetTransform());
}

/// Somewhere that no popup covers.
std::optional<Vec2> FindRoomFor(const engine::OnScreenStick& stick) {
    // Shares of the screen height, tried in this order: on a screen 1000 pixels high, 200, 450,
    // 650 and then 40.
    for (const float height : {0.2f, 0.45f, 0.65f, 0.04f}) {
        const Vec2 point = Vec2(engine::screen::Size()) * Vec2(0.5f, height);
        if (Hits(point, stick)) return point;
    }
    return std::nullopt;
}

}  // namespace

// A press is given up at the third call that finds the stick at zero after a push that was not.
// The count runs for as long as the press lasts and starts again with a new one.
void Finger::Push(Vec2 axes) {
    const auto stick = engine::FindInScene<engine::OnScreenStick>();
    if (!stick) return;
    // The game lets go of a press whenever it blocks input, so one that no longer steers is made anew.
    if (_stickCentre && _pushed != Vec2(0) && stick->Axes() == Vec2(0) && ++_deadFrames > 2) Release();
    // Also true right after the release above, so the finger goes down again within the same call.
    // If no free spot is found, nothing is held and the next call looks again.
    if (!_stickCentre) {
        _stickCentre = FindRoomFor(*stick);
        if (!_stickCentre) return;
        _deadFrames = 0;
        engine::input::Device().Press(*_stickCentre);
        _stepFrame();
    }
    _pushed = axes;
    engine::input::Device().Move(*_stickCentre + axes * stick->RadiusInPixels());
}

void Finger::Release() {
    // The centre is cleared before the frame runs, and a release with nothing held costs no frame.
    if (!std::exchange(_stickCentre, std::nullopt)) return;
    _pushed = Vec2(0);
    engine::input::Device().Release();
    _stepFrame();
}

void Finger::Drag(Vec2 from, Vec2 to) {
    Release();
    engine::input::Device().Press(from);
    // It rests before it lifts, so that a list is not flung.
    for (int frame = 0; frame <= 2 * DRAG_FRAMES; ++frame) {
        _stepFrame();
        // The way is covered by frame 12. From then on the share is above 1, up to 2 at frame 24,
        // so resting at `to` relies on Lerp stopping at its end.
        engine::input::Device().Move(engine::Lerp(from, to, static_cast<float>(frame) / DRAG_FRAMES));
    }
    engine::input::Device().Release();
    _stepFrame();
}

Ref<Button> Finger::FindButton(Ref<engine::SceneMember> root, std::string_view function) {
    if (!root || !root->Owner().IsActive()) return nullptr;
    for (const Ref<Button>& button : root->GetComponentsInChildren<Button>()) {
        if (button->BoundClick().FunctionName() == function) return button;
    }
    return nullptr;
}

bool Finger::CanTap(Ref<Button> button) {
    if (!button || !button->IsActiveAndEnabled()) return false;
    float alpha = 1;
    for (const auto& group : button->GetComponentsInParents<engine::CanvasGroup>()) {
        if (!group->IsInteractable()) return false;
        // Alphas of nested groups multiply: two groups at 0.4 give 0.16, which is too faint to
        // tap, while two at 0.5 give 0.25, which is enough.
        alpha *= group->Alpha();
    }
    const Vec2 centre = CentreOf(*button);
    const bool isOnScreen = centre == glm::clamp(centre, Vec2(0), Vec2(engine::screen::Size()));
    return alpha >= LEAST_VISIBLE_ALPHA && isOnScreen && Hits(centre, *button);
}

bool Finger::Tap(Ref<Button> button) {
    if (!CanTap(button)) return false;
    Release();
    // Lifting the finger from the stick runs a frame, in which the button may have been hidden or
    // covered.
    if (!CanTap(button)) return false;
    engine::input::Device().Press(CentreOf(*button));
    _stepFrame();
    engine::input::Device().Release();
    _stepFrame();
    return true;
}

}  // namespace test
