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

/// While one lives, an X error is kept rather than handed to Xlib's own handler, which would end the process at once:
/// without the system's drawing drivers, SDL's first OpenGL context is refused with one before the window is made.
class ErrorKeeper {
public:
    ErrorKeeper();
    ~ErrorKeeper();
    ErrorKeeper(const ErrorKeeper&) = delete;
    ErrorKeeper& operator=(const ErrorKeeper&) = delete;

    /// The first error kept, such as "BadValue (integer parameter out of range for operation) in request 150.3";
    /// empty for none.
    static const std::string& First();
};

}  // namespace engine::window_watch
