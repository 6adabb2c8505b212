#include "engine/render/display/window_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <fmt/format.h>

namespace engine::window_watch {
namespace {

std::string loss;
std::string firstKept;

void Lose(std::string what) {
    if (loss.empty()) loss = std::move(what);
}

}  // namespace

const std::string& ErrorKeeper::First() {
    return firstKept;
}

bool IsLost() {
    return !loss.empty();
}

const std::string& Loss() {
    return loss;
}

}  // namespace engine::window_watch

#if defined(SDL_VIDEO_DRIVER_X11)

namespace engine::window_watch {
namespace {

::Window watched = 0;
XErrorHandler xlibOnError = nullptr;

/// Xlib calls this for every request that failed. One that finds the window missing is how its loss shows between
/// two looks at its events, and once it is lost, whatever else fails follows from that. Any other failure goes on to
/// Xlib's own handler, which reports it and ends the process.
int OnError(::Display* display, XErrorEvent* error) {
    if (IsLost()) return 0;
    const bool namesTheWindow = error->resourceid == watched;
    if (!namesTheWindow || (error->error_code != BadWindow && error->error_code != BadDrawable)) {
        return xlibOnError ? xlibOnError(display, error) : 0;
    }
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    Lose(fmt::format("{} in request {}", text, error->request_code));
    return 0;
}

/// The display's connection broke. Xlib marks it dead, so that later requests return at once, and then calls the
/// exit handler, which would end the process.
int OnConnectionError(::Display*) {
    Lose("the display went away");
    return 0;
}

void CarryOnWithoutTheDisplay(::Display*, void*) {}

int Keep(::Display* display, XErrorEvent* error) {
    if (firstKept.empty()) {
        char text[128] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        firstKept = fmt::format("{} in request {}.{}", text, error->request_code, error->minor_code);
    }
    return 0;
}

}  // namespace

ErrorKeeper::ErrorKeeper() {
    firstKept.clear();
    XSetErrorHandler(Keep);
}

// Xlib's own again, which Start hands on what it does not take itself.
ErrorKeeper::~ErrorKeeper() {
    XSetErrorHandler(nullptr);
}

void Start(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    watched = info.info.x11.window;
    xlibOnError = XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnConnectionError);
    XSetIOErrorExitHandler(info.info.x11.display, CarryOnWithoutTheDisplay, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void See(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
    const XEvent& x11 = event.syswm.msg->msg.x11.event;
    if (x11.type == DestroyNotify && x11.xdestroywindow.window == watched) Lose("it was destroyed");
}

}  // namespace engine::window_watch

#else

namespace engine::window_watch {

void Start(SDL_Window*) {}
void See(const SDL_Event&) {}
ErrorKeeper::ErrorKeeper() = default;
ErrorKeeper::~ErrorKeeper() = default;

}  // namespace engine::window_watch

#endif
