/*
 * Turns a hue from 0 to 1 into a fully saturated colour on one material, with a darker version for
 * its shade entry. While the component is enabled, slider changes arrive through the subscription
 * and end in SetHueFrac; a reset calls it directly, so it works without a slider too.
 */
#include "debug/colors/material_color_modifier.h"

#include <glm/gtx/color_space.hpp>

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"

ENGINE_REGISTER(MaterialColorModifier);

namespace {

constexpr float SHADE_BRIGHTNESS = 0.5f;
constexpr float DEGREES_PER_TURN = 360;

engine::Color FromHsv(float hue, float saturation, float brightness) {
    const glm::vec3 rgb = glm::rgbColor(glm::vec3(hue * DEGREES_PER_TURN, saturation, brightness));
    return {rgb.r, rgb.g, rgb.b, 1};
}

}  // namespace

void MaterialColorModifier::SetHueFrac(float value) {
    if (!_material) return;
    // A whole turn is red again, where the conversion wants a hue below 360 degrees.
    const float hue = value >= 1 ? 0 : value;
    _material->color = FromHsv(hue, 1, 1);
    // Looked up with find, so a material that has no shade colour does not gain one.
    if (const auto shade = _material->colors.find(engine::MaterialSettings::SHADE_COLOR);
        shade != _material->colors.end()) {
        shade->second = FromHsv(hue, 1, SHADE_BRIGHTNESS);
    }
}

void MaterialColorModifier::SetDefaultHUE() {
    const glm::vec3 hsv = glm::hsvColor(glm::vec3(_defaultColor.r, _defaultColor.g, _defaultColor.b));
    // A pure blue default has a hue of 240 degrees, so 240 / 360 = 2/3.
    const float hue = hsv.x / DEGREES_PER_TURN;
    SetHueFrac(hue);
    if (slider) slider->SetValue(hue);
}

void MaterialColorModifier::OnPointerDown(engine::PointerEvent& event) {
    engine::LogMessage("Mouse Down: {} {}", Owner().Name(), event.position.y);
}

void MaterialColorModifier::OnEnable() {
    if (slider) slider->OnValueChanged.Subscribe(this, &MaterialColorModifier::sliderCallBack);
}

void MaterialColorModifier::OnDisable() {
    // Has to name the same object and method as the subscription in OnEnable.
    if (slider) slider->OnValueChanged.Unsubscribe(this, &MaterialColorModifier::sliderCallBack);
}
