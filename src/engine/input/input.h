#pragma once

#include <span>
#include <string_view>

#include "engine/input/input_source.h"

/// This frame's touches and keys, whatever the interface makes of them.
namespace engine::input {

/// The source that the window reports to. With no window, a test may report to it.
InputSource& Device();
/// Reads another source from the next frame on; null goes back to the device. The source must outlive its use.
void SetSource(InputSource* source);
/// Reads the source. The engine calls this as a frame begins.
void BeginFrame();

const InputState& State();
/// The touches of this frame, those that ended in it included. The mouse is a touch.
std::span<const Touch> Touches();
/// How many fingers are down.
int HeldTouchCount();
/// Whether a finger or the mouse button is down, over a control or not.
bool IsTouchHeld();

bool IsKeyHeld(KeyCode key);
/// Whether the key went down in this frame.
bool WasKeyPressed(KeyCode key);
/// The arrow keys and WASD: -1, 0 or 1 on each axis.
glm::vec2 KeyAxes();
/// "Horizontal" or "Vertical" of KeyAxes; 0 for any other name.
float Axis(std::string_view name);

}  // namespace engine::input
