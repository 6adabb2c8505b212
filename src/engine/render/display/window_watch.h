#pragma once

#include <string>

struct SDL_Window;
union SDL_Event;

/// Notices when the window is taken away from outside: another program destroys it, or the display it is on goes
/// away. Xlib would otherwise end the process at the first request that names the lost window, before anything is
/// saved. A process watches its one window; on a video driver other than X11 this does nothing.
namespace engine::window_watch {

void Start(SDL_Window* window);
/// Looks at one of the window's events.
void See(const SDL_Event& event);
/// Whether the window is gone. Nothing should be drawn to it from then on.
bool IsLost();
/// What took it away, once it is lost.
const std::string& Loss();

}  // namespace engine::window_watch
