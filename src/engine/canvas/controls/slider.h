#pragma once

#include "engine/canvas/events/pointer.h"
#include "engine/canvas/ui_element.h"
#include "engine/core/event.h"

namespace engine {

class Image;

/// A value from 0 to 1, set by pressing or dragging along the rectangle from left to right.
class Slider final : public UiElement, public IPointerHandler {
public:
    /// Raised by any change of the value, by hand or by code.
    Event<float> OnValueChanged;

    float Value() const { return _value; }
    void SetValue(float value);

    void OnPointerDown(PointerEvent& event) override { OnPointerDrag(event); }
    void OnPointerDrag(PointerEvent& event) override;
    bool WantsDrags() const override { return true; }

private:
    void OnEnable() override { ShowValue(); }
    void ShowValue();

    float _value = 0;
    Ref<Image> _fill;
    Ref<UiRect> _handle;

    BOOST_DESCRIBE_CLASS(Slider, (UiElement), (), (), (_value, _fill, _handle))
};

}  // namespace engine
