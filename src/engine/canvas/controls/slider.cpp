/*
 * Turns the pointer's place along the rectangle into a value, shows it on the fill and the handle,
 * and then tells the listeners.
 */
#include "engine/canvas/controls/slider.h"

#include "engine/canvas/image.h"
#include "engine/reflection/type_of.h"

namespace engine {

ENGINE_REGISTER(Slider);

void Slider::SetValue(float value) {
    value = Clamp01(value);
    // Stopping at an unchanged value also lets a listener set the same value again without an
    // endless loop.
    if (std::exchange(_value, value) == value) return;
    ShowValue();
    OnValueChanged.Raise(value);
}

void Slider::OnPointerDrag(PointerEvent& event) {
    const std::optional<Vec2> local = GetRect().ScreenToLocal(event.position);
    const Rect rect = GetRect().LocalRect();
    if (local && IsInteractable()) SetValue(InverseLerp(rect.Min().x, rect.Max().x, local->x));
}

void Slider::ShowValue() {
    if (_fill) _fill->SetFillAmount(_value);
    if (_handle) _handle->SetAnchors({_value, _handle->AnchorMin().y}, {_value, _handle->AnchorMax().y});
}

}  // namespace engine
