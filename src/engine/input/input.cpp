/*
 * Answers questions about touches and keys from one current source, the device unless another
 * replaces it. BeginFrame advances the sources once a frame, and the other functions work from the
 * state that this leaves.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine::input {
namespace {

// Not owned; null means the device.
InputSource* replacement = nullptr;

InputSource& Source() {
    return replacement ? *replacement : Device();
}

float Held(KeyCode arrow, KeyCode letter) {
    // Holding both keys of a pair still gives 1, not 2.
    return IsKeyHeld(arrow) || IsKeyHeld(letter) ? 1.0f : 0.0f;
}

}  // namespace

InputSource& Device() {
    static InputSource device;
    return device;
}

void SetSource(InputSource* source) {
    replacement = source;
}

void BeginFrame() {
    // The device is read even while replaced, or its reports would pile up and play back later.
    Device().Advance();
    if (replacement) replacement->Advance();
}

const InputState& State() {
    return Source().State();
}

std::span<const Touch> Touches() {
    return State().touches;
}

int HeldTouchCount() {
    // An ended touch stays listed for its last frame, so the list's size would count a finger
    // already lifted.
    const auto isHeld = [](const Touch& touch) { return touch.phase != TouchPhase::ENDED; };
    return static_cast<int>(std::ranges::count_if(Touches(), isHeld));
}

bool IsTouchHeld() {
    return HeldTouchCount() > 0;
}

bool IsKeyHeld(KeyCode key) {
    return State().isKeyHeld[static_cast<int>(key)];
}

bool WasKeyPressed(KeyCode key) {
    return State().wasKeyPressed[static_cast<int>(key)];
}

glm::vec2 KeyAxes() {
    // Opposite keys cancel: left and right together give 0.
    return {Held(KeyCode::RIGHT, KeyCode::D) - Held(KeyCode::LEFT, KeyCode::A),
            Held(KeyCode::UP, KeyCode::W) - Held(KeyCode::DOWN, KeyCode::S)};
}

float Axis(std::string_view name) {
    if (name == "Horizontal") return KeyAxes().x;
    return name == "Vertical" ? KeyAxes().y : 0;
}

}  // namespace engine::input
