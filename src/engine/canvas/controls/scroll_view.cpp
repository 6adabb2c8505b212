/*
 * Scrolls by moving the content's local position. The scrolled distance is not stored but measured
 * from the two rectangles when needed, so content moved by other code stays consistent. Pointer
 * events place the content, OnLateFrame tracks its speed while it is held, and Coast spends that
 * speed after release or springs the content back. Scrolled, SetScrolled, HiddenLength and Resting
 * use the content unchecked, so their callers must make sure that there is one.
 */
#include "engine/canvas/controls/scroll_view.h"

#include "engine/canvas/layout/stack_layout.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"

namespace engine {
namespace {

/// The share of the finger's travel that the content follows beyond its end.
constexpr float OVERPULL_SHARE = 0.35f;
constexpr float SPRING_SECONDS = 0.1f;
// A fling keeps about 28 percent of its speed after half a second, the square root of this share.
constexpr float SPEED_LEFT_AFTER_A_SECOND = 0.08f;
constexpr float RESTING_SPEED = 2;
constexpr float RESTING_DISTANCE = 0.05f;
/// How quickly the fling speed follows the finger's, per second.
constexpr float SPEED_TRACKING = 20;
constexpr float WHEEL_STEP = 60;

}  // namespace

ENGINE_REGISTER(ScrollView);

void ScrollView::SetScrolls(bool horizontally, bool vertically) {
    _horizontal = horizontally;
    _vertical = vertically;
}

float ScrollView::NormalizedPosition(Axis2D axis) const {
    // Pending layout is applied first, because the content's size decides the hidden length.
    StackLayout::ArrangeChanged();
    return _content && HiddenLength(axis) > 0 ? Scrolled(axis) / HiddenLength(axis) : 0;
}

void ScrollView::SetNormalizedPosition(Axis2D axis, float position) {
    if (!_content) return;
    StackLayout::ArrangeChanged();
    SetScrolled(axis, Resting(axis, position * HiddenLength(axis)));
    _velocity[axis] = 0;
}

void ScrollView::OnPointerDown(PointerEvent& event) {
    const std::optional<Vec2> point = Viewport().ScreenToLocal(event.position);
    if (!_content || !point || !IsInteractable()) return;
    _isHeld = true;
    _grabPoint = *point;
    // Starting both from the same place keeps the first speed measured from containing an old
    // jump.
    _lastScrolled = _grabScrolled = {Scrolled(HORIZONTAL), Scrolled(VERTICAL)};
    _velocity = {};
}

void ScrollView::OnPointerDrag(PointerEvent& event) {
    const std::optional<Vec2> point = Viewport().ScreenToLocal(event.position);
    if (!_isHeld || !_content || !point) return;
    for (const Axis2D axis : {HORIZONTAL, VERTICAL}) {
        // Measured from where the grab began, so errors do not add up over a drag. The content
        // follows the finger, so moving 30 units up from a distance of 100 leaves 70.
        const float pulled = _grabScrolled[axis] - (*point - _grabPoint)[axis];
        // Beyond an end only part of the pull shows: one to -40 rests at 0 and is drawn at -14.
        if (Scrolls(axis)) SetScrolled(axis, Lerp(Resting(axis, pulled), pulled, OVERPULL_SHARE));
    }
}

void ScrollView::OnPointerUp(PointerEvent&) {
    _isHeld = false;
}

void ScrollView::OnWheel(float notches) {
    if (!_content || !IsInteractable()) return;
    // With both axes on, the wheel moves only the vertical one. Positive notches go towards the
    // top, or towards the left on a horizontal view.
    if (_vertical) {
        SetScrolled(VERTICAL, Resting(VERTICAL, Scrolled(VERTICAL) + notches * WHEEL_STEP));
    } else if (_horizontal) {
        SetScrolled(HORIZONTAL, Resting(HORIZONTAL, Scrolled(HORIZONTAL) - notches * WHEEL_STEP));
    }
}

void ScrollView::OnLateFrame() {
    const float seconds = time::UnscaledDelta();
    // The speed below is divided by the frame's time, so a frame without any is left out.
    if (!_content || seconds <= 0) return;
    for (const Axis2D axis : {HORIZONTAL, VERTICAL}) {
        if (!Scrolls(axis)) continue;
        if (_isHeld) {
            const float speed = (Scrolled(axis) - std::exchange(_lastScrolled[axis], Scrolled(axis))) / seconds;
            _velocity[axis] = Lerp(_velocity[axis], speed, SPEED_TRACKING * seconds);
        } else {
            Coast(axis, seconds);
        }
    }
}

void ScrollView::OnDisable() {
    _isHeld = false;
    _velocity = {};
}

void ScrollView::Coast(Axis2D axis, float seconds) {
    const float scrolled = Scrolled(axis);
    const float resting = Resting(axis, scrolled);
    float& speed = _velocity[axis];
    if (std::abs(scrolled - resting) > RESTING_DISTANCE) {
        // SmoothDamp gets the fling's own speed by reference, so a fling that runs past an end
        // flows into the spring without a jolt.
        SetScrolled(axis, SmoothDamp(scrolled, resting, speed, SPRING_SECONDS, seconds));
    } else if (std::abs(speed) > RESTING_SPEED) {
        // Raising to the power of the elapsed time makes the slowdown the same at any frame rate.
        speed *= std::pow(SPEED_LEFT_AFTER_A_SECOND, seconds);
        SetScrolled(axis, scrolled + speed * seconds);
    } else if (std::exchange(speed, 0.0f) != 0) {
        SetScrolled(axis, resting);
    }
}

float ScrollView::Scrolled(Axis2D axis) const {
    const float contentLow = _content->GetTransform().LocalPosition()[axis] + _content->LocalRect().Min()[axis];
    // With the viewport's low edge at -200 and the content's at -500, the distance is 300.
    return Viewport().LocalRect().Min()[axis] - contentLow;
}

void ScrollView::SetScrolled(Axis2D axis, float distance) {
    Vec3 position = _content->GetTransform().LocalPosition();
    position[axis] -= distance - Scrolled(axis);
    _content->GetTransform().SetLocalPosition(position);
}

float ScrollView::HiddenLength(Axis2D axis) const {
    return _content->Size()[axis] - Viewport().Size()[axis];
}

float ScrollView::Resting(Axis2D axis, float distance) const {
    const float hidden = HiddenLength(axis);
    // Content shorter than the viewport has a negative hidden length and rests by its anchor. With
    // -100, an anchor of 0 gives 0, so the low ends meet; an anchor of 1 gives -100, so the high
    // ends meet.
    return hidden > 0 ? Clamp(distance, 0.0f, hidden) : hidden * _content->AnchorMin()[axis];
}

}  // namespace engine
