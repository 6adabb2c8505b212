#pragma once

#include "engine/math/vector.h"

// The engine's side of the immediate GUI.
namespace engine::gui {

/// Runs the components' immediate-GUI callbacks. The engine calls this once a frame, before it draws.
void RunPass();
/// Whether a button or scroll view of the last pass covers a screen point, so that the canvases must not see it.
bool TakesPointer(Vec2 screenPoint);

}  // namespace engine::gui
