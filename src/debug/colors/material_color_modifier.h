#pragma once

#include "engine/canvas/controls/slider.h"
#include "engine/canvas/events/pointer.h"
#include "engine/render/assets/material.h"
#include "engine/scene/component.h"

/// Recolours one material from a hue slider: full colour in the light, and half as bright in the shade.
class MaterialColorModifier : public engine::Component, public engine::IPointerHandler {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[MaterialColorModifier] ";

    /// `value` is the hue, from 0 to 1: red, through green at 1/3 and blue at 2/3, to red.
    void SetHueFrac(float value);
    void sliderCallBack(float value) { SetHueFrac(value); }
    /// Back to the authored colour's hue, on the material and on the slider.
    void SetDefaultHUE();

    void OnPointerDown(engine::PointerEvent& event) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<engine::Material> _material;
    engine::Color _defaultColor;
    engine::Ref<engine::Slider> slider;

    BOOST_DESCRIBE_CLASS(MaterialColorModifier, (engine::Component), (SetDefaultHUE), (),
                         (_material, _defaultColor, slider))
};
