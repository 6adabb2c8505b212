#pragma once

#include <functional>

union SDL_Event;

namespace engine {

/// Adds a function that sees every event of the window, before the frame that follows it. Mouse positions have been
/// turned into screen pixels (they differ from window points on a high-DPI display); their origin is still top left.
void AddWindowEventHandler(std::function<void(const SDL_Event&)> handler);

}  // namespace engine
