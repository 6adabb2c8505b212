/*
 * Turns a touch, or the keys while no touch pushes, into axes that can be read by the stick's
 * name. Pointer events only store the push; Axes() decides at each reading whether it counts.
 * OnFrame compares that with what was last shown, so the visuals also follow the keys and a change
 * in whether input is allowed. ShowPush and GiveWay both set the alpha of the visuals and share
 * _shareShown to agree on it.
 */
#include "engine/canvas/controls/on_screen_stick.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/world_canvas_walk.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/reflection/type_of.h"

namespace engine {
namespace {

std::vector<OnScreenStick*> enabledSticks;

/// How long the resting stick takes to fade as it gives way, or to come back; as the world's parts take to give way.
constexpr float GIVING_WAY_SECONDS = 0.15f;

}  // namespace

ENGINE_REGISTER(OnScreenStick);

Ref<OnScreenStick> OnScreenStick::Find(std::string_view name) {
    // When several enabled sticks have the same name, the one enabled first is found.
    const auto found = std::ranges::find(enabledSticks, name, &OnScreenStick::Name);
    return found == enabledSticks.end() ? nullptr : *found;
}

Vec2 OnScreenStick::AxesOf(std::string_view name) {
    const Ref<OnScreenStick> stick = Find(name);
    return stick ? stick->Axes() : Vec2(0);
}

Vec2 OnScreenStick::Axes() const {
    // A touch inside the dead zone leaves the touch axes at zero, so the keys count then.
    // Normalizing keeps two keys together from pushing harder than one.
    const Vec2 axes = _touchAxes != Vec2(0) ? _touchAxes : Normalized(input::KeyAxes());
    return axes != Vec2(0) && EventSystem::Current() && IsInteractable() ? axes : Vec2(0);
}

float OnScreenStick::RadiusInPixels() const {
    // The event positions are in pixels, so the radius is scaled to match: 64 units at a scale of
    // 2 are 128 pixels.
    return _radius * GetTransform().WorldScale().x;
}

void OnScreenStick::SetVisualsDisabled(bool disabled) {
    _areVisualsDisabled = disabled;
    ShowPush(Axes());
}

void OnScreenStick::SetShowsHighlight(bool shows) {
    if (_highlight) _highlight->Owner().SetActive(shows);
}

void OnScreenStick::SetShowsTension(bool shows) {
    if (_tension) _tension->Owner().SetActive(shows);
}

void OnScreenStick::OnPointerDown(PointerEvent& event) {
    _isHeld = true;
    _center = event.position;
    if (_base && !_areVisualsDisabled) {
        // Remembered only when the base really moves, so that a release restores nothing
        // otherwise.
        _restPosition = _base->GetRect().AnchoredPosition();
        _base->GetTransform().SetPosition({_center, 0});
    }
    ShowPush(Axes());
}

void OnScreenStick::OnPointerDrag(PointerEvent& event) {
    if (!_isHeld) return;
    const Vec2 push = (event.position - _center) / RadiusInPixels();
    const float strength = glm::length(push);
    // With a radius of 128 pixels, a drag of 64 gives 0.5, and one of 256 has length 2 and is cut
    // back to 1. The dead zone is not subtracted, so the strength starts just above it and not at
    // 0.
    _touchAxes = strength > _deadZone ? push / std::max(strength, 1.0f) : Vec2(0);
}

void OnScreenStick::OnPointerUp(PointerEvent&) {
    _isHeld = false;
    _touchAxes = {};
    // Taking the position out means that a second release, such as the one from OnDisable, does
    // not move the base again.
    if (const auto rest = std::exchange(_restPosition, std::nullopt); rest && _base) {
        _base->GetRect().SetAnchoredPosition(*rest);
    }
    ShowPush(Axes());
}

void OnScreenStick::OnEnable() {
    enabledSticks.push_back(this);
    ShowPush({});
}

void OnScreenStick::OnDisable() {
    std::erase(enabledSticks, this);
    // Disabling counts as a release; otherwise the stick would come back still held, with its base
    // away from its place.
    PointerEvent release;
    OnPointerUp(release);
}

void OnScreenStick::OnFrame() {
    // This is also where a drag becomes visible, since OnPointerDrag does not redraw.
    if (const Vec2 axes = Axes(); axes != _shownAxes) ShowPush(axes);
    GiveWay();
}

bool OnScreenStick::IsInUse() const {
    return !_areVisualsDisabled && (_isHeld || _shownAxes != Vec2(0));
}

void OnScreenStick::GiveWay() {
    if (!_givesWay || !_visuals) return;
    const Rect ring = _visuals->GetRect().WorldRect();
    const auto isUnder = [&ring](const Rect& part) { return ring.Overlaps(part); };
    // A bubble held at the screen's foot, such as a call for help, must stay readable there as a price must.
    const bool isGivingWay = !IsInUse() && (std::ranges::any_of(PartsShownAfterGivingWay(), isUnder) ||
                                            std::ranges::any_of(PartsHeldOnScreen(), isUnder));
    const float step = time::UnscaledDelta() / GIVING_WAY_SECONDS;
    // Use shows the stick in full at once. Otherwise the share moves by the frame's part of the
    // fade: a frame of 0.03 seconds changes it by 0.2. Unscaled time keeps this independent of the
    // game's time scale.
    _shareShown = IsInUse() ? 1 : std::clamp(_shareShown + (isGivingWay ? -step : step), 0.0f, 1.0f);
    _visuals->SetAlpha(IsInUse() ? 1 : _restAlpha * _shareShown);
}

void OnScreenStick::ShowPush(Vec2 axes) {
    // Must come before IsInUse, which reads it.
    _shownAxes = axes;
    const Vec2 shown = _areVisualsDisabled ? Vec2(0) : axes;
    const bool isInUse = IsInUse();
    if (isInUse) _shareShown = 1;
    if (_knob) _knob->GetRect().SetAnchoredPosition(shown * _radius);
    if (_visuals) _visuals->SetAlpha(isInUse ? 1 : _restAlpha * _shareShown);
    if (_highlight) _highlight->SetAlpha(isInUse ? 1 : 0);
    if (!_tension) return;
    _tension->SetAlpha(glm::length(shown));
    // The angle is counted from straight up: a push up gives 0 degrees, one to the right -90 and
    // one to the left 90.
    _tension->GetTransform().SetLocalRotation(AngleAxis(std::atan2(-shown.x, shown.y) * RADIANS_TO_DEGREES, FORWARD));
}

}  // namespace engine
