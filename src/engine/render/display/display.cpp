/*
 * Opens an SDL window, or a hidden one for drawing into memory, with an OpenGL ES 3 context, and
 * runs the game's loop on it. Each pass of Run takes in events, steps the engine by the time that
 * has passed, updates the sound, then sleeps until the next frame is due. The engine draws through
 * Present, which Run lends it for as long as the loop lasts. A quit, whether asked for by the
 * player or caused by the loss of the window, ends the loop at its next check.
 */
#include "engine/render/display/display.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/audio_output.h"
#include "engine/core/lasting.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/display/screen.h"
#include "engine/render/display/window_events.h"
#include "engine/render/display/window_watch.h"
#include "engine/render/gl/frame_drawer.h"
#include "engine/system/device.h"
#include "engine/system/quality.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using EventHandlers = std::vector<std::function<void(const SDL_Event&)>>;

/// The share of the desktop's height that the window may take, leaving room for its title bar.
constexpr float DESKTOP_SHARE = 0.92f;
constexpr int SMALLEST_WINDOW = 120;
constexpr int SUSPENDED_WAIT_MILLISECONDS = 50;

/// A software rasteriser starts a thread for each core, and the game's own thread, which prepares all that it draws,
/// must then wait its turn for one. Leave it a core, unless the rasteriser's thread count is set already.
void LeaveTheGameACore() {
    // The count is 0 when it cannot be told, and a single core has none to spare; the variable is
    // then left alone. Eight cores give "7".
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores > 1) setenv("LP_NUM_THREADS", std::to_string(cores - 1).c_str(), 0);
}

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{} ({}).", what, SDL_GetError()));
}

void StartVideo(bool isOffscreen) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // The engine has its own.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    // The override priority makes this win over an SDL_VIDEODRIVER set in the environment, which a
    // plain hint would not.
    if (isOffscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("There is no display to open a window on");

    // Finding no display, SDL falls back on a driver that shows nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // The hint is set if the caller wanted to draw offscreen or the environment names a driver.
    // Only a silent fallback, with no hint, counts as a failure.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        throw std::runtime_error("There is no display to open a window on.");
    }
}

glm::ivec2 FittedWindowSize() {
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return screen::DEFAULT_SIZE;
    const Vec2 size(screen::DEFAULT_SIZE);
    // One factor for both sides keeps the shape, and the 1 keeps the window from growing past its
    // default. A usable desktop of 1920 x 800 gives min(1, 736 / 960, 1920 / 540), about 0.767,
    // and so a window of 414 x 736.
    return glm::round(size * std::min({1.f, float(desktop.h) * DESKTOP_SHARE / size.y, float(desktop.w) / size.x}));
}

void RecordGraphicsFacts() {
    const auto text = [](GLenum name) {
        const auto* found = reinterpret_cast<const char*>(glGetString(name));
        // glGetString returns null on an error, and a string cannot be made from that.
        return found ? found : "";
    };
    device::GraphicsFacts& facts = device::GetFacts().graphics;
    facts.name = text(GL_RENDERER);
    facts.vendor = text(GL_VENDOR);
    facts.version = text(GL_VERSION);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &facts.maxTextureSize);
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &facts.renderTargetCount);
}

void MousePointsToPixels(SDL_Event& event, SDL_Window* window) {
    glm::ivec2 points;
    SDL_GetWindowSize(window, &points.x, &points.y);
    const auto convert = [&](auto& mouse) {
        // Multiplies before it divides, since these are whole numbers: in a window 400 points and
        // 800 pixels wide, 150 becomes 150 * 800 / 400 = 300, where dividing first would give 0.
        // The max keeps a window of no width from dividing by zero.
        mouse.x = mouse.x * screen::Width() / std::max(points.x, 1);
        mouse.y = mouse.y * screen::Height() / std::max(points.y, 1);
    };
    if (event.type == SDL_MOUSEMOTION) convert(event.motion);
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) convert(event.button);
}

void ReportToEngine(const SDL_Event& event, Engine& engine) {
    if (event.type == SDL_QUIT) RequestQuit();
    if (event.type == SDL_APP_WILLENTERBACKGROUND) engine.SetPaused(true);
    if (event.type == SDL_APP_DIDENTERFOREGROUND) engine.SetPaused(false);
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return engine.SetFocus(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: return engine.SetFocus(false);
        case SDL_WINDOWEVENT_MINIMIZED: return engine.SetPaused(true);
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return engine.SetPaused(false);
        default: return;
    }
}

/// Sleeps until the next frame is due, and returns when that was. Counting from when the last was due, not from when
/// the sleep ended, keeps oversleeping from adding up.
Clock::time_point WaitForNextFrame(Clock::time_point lastDue) {
    const int rate = quality::TargetFrameRate();
    const Clock::time_point now = Clock::now();
    if (rate <= 0) return now;
    const Clock::time_point due = lastDue + std::chrono::nanoseconds(std::chrono::seconds(1)) / rate;
    std::this_thread::sleep_until(due);
    // A late frame starts the count afresh, so that the lost time is not made up by a rush of
    // frames. At 60 a second, with the last due at 0 ms and the time now 40 ms, the due time of
    // 16.7 ms has passed: there is no sleep, 40 is returned, and the next is due at 56.7.
    return std::max(due, now);
}

}  // namespace

void AddWindowEventHandler(std::function<void(const SDL_Event&)> handler) {
    Lasting<EventHandlers>().push_back(std::move(handler));
}

Display::Display(const std::string& title) {
    Open(title, false);
    // Must follow Open, whose ErrorKeeper puts Xlib's own error handler back as it goes, and would
    // undo the one set here.
    window_watch::Start(_window);
    SDL_SetWindowMinimumSize(_window, SMALLEST_WINDOW, SMALLEST_WINDOW);
    FollowWindowSize();
}

Display::Display() {
    // The window's size is not followed here: it is a single pixel, while the screen keeps the
    // size set through `screen::SetSize`.
    Open("", true);
}

// The window and the context are left to the end of the process, since assets that outlive this still free their
// buffers in it.
Display::~Display() = default;

void Display::Open(const std::string& title, bool isOffscreen) {
    HandleSignals();
    // Has to come before the context is made, as the rasteriser reads the variable when it starts.
    LeaveTheGameACore();
    const window_watch::ErrorKeeper keeper;
    StartVideo(isOffscreen);
    // SDL applies these attributes when it makes the window and its context, so they are set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const glm::ivec2 size = isOffscreen ? glm::ivec2(1) : FittedWindowSize();
    const Uint32 flags = isOffscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | flags);
    if (!_window || !SDL_GL_CreateContext(_window)) {
        // Read before the window is destroyed, as later SDL calls may replace the message.
        std::string why = SDL_GetError();
        if (const std::string& refused = window_watch::ErrorKeeper::First(); !refused.empty()) {
            why += fmt::format("{}the display answered {}", why.empty() ? "" : "; ", refused);
        }
        // Else its window would stay beside the box that says so.
        if (_window) SDL_DestroyWindow(std::exchange(_window, nullptr));
        throw std::runtime_error(
            fmt::format("This display cannot draw the game: it offers no OpenGL ES 3, as when the system's drawing "
                        "drivers are missing ({}). Installing them (libgl1-mesa-dri on Debian and Ubuntu) should mend "
                        "it.",
                        why));
    }
    // Needs the context, which SDL makes current as it creates it.
    RecordGraphicsFacts();
    _drawer = std::make_unique<FrameDrawer>();
}

void Display::FollowWindowSize() {
    glm::ivec2 size;
    // Asks for pixels, not points: on a high-DPI display the drawable is larger than the window's
    // own size.
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    screen::SetSize(size);
}

void Display::Run(Engine& engine) {
    AudioOutput sound;
    engine.SetDrawer([this] { Present(); });
    Clock::time_point last = Clock::now(), due = last;
    while (true) {
        // Taken before events and the step, either of which may change it. The long wait below
        // needs both readings to be true, so the pass in which the game is suspended or resumed is
        // still paced as a normal frame.
        const bool wasSuspended = engine.IsSuspended();
        const bool needsRepaint = PollEvents(engine);
        if (IsQuitRequested()) break;
        const Clock::time_point now = Clock::now();
        // The exchange keeps `now` for the next pass and yields the one before, so a step's time
        // covers the whole last pass, its sleep included.
        engine.Step(std::chrono::duration<float>(now - std::exchange(last, now)).count());
        sound.Update(engine.IsSuspended());
        if (engine.IsSuspended() && wasSuspended) {
            if (needsRepaint) Present();
            // Given no event to fill, SDL leaves the one that woke it in the queue for PollEvents.
            // The timeout lets a quit that comes without an event be seen within about 50 ms.
            SDL_WaitEventTimeout(nullptr, SUSPENDED_WAIT_MILLISECONDS);
        } else {
            due = WaitForNextFrame(due);
        }
    }
    // The function holds a pointer to this display, so the engine must not keep it after the loop.
    engine.SetDrawer(nullptr);
}

bool Display::PollEvents(Engine& engine) {
    bool needsRepaint = false;
    SDL_PumpEvents();
    // Comes before the events are read, since their mouse positions are scaled by the screen's
    // present size.
    FollowWindowSize();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        MousePointsToPixels(event, _window);
        ReportToEngine(event, engine);
        for (const auto& handler : Lasting<EventHandlers>()) handler(event);
        window_watch::See(event);
        needsRepaint |= event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
    }
    // Taken away from outside, the window ends the game as closing it does, save included.
    if (window_watch::IsLost() && !IsQuitRequested()) {
        LogWarning("The window is gone ({}); the game saves and ends.", window_watch::Loss());
        RequestQuit();
    }
    return needsRepaint;
}

void Display::Present() {
    if (window_watch::IsLost() || (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED)) return;
    // Stores the new interval while comparing it with the old, so SDL is called only on a change.
    // The field starts at -1, so that a first count of 0 or more is applied.
    if (const int interval = quality::VerticalSyncCount(); std::exchange(_swapInterval, interval) != interval) {
        SDL_GL_SetSwapInterval(interval);
    }
    _drawer->DrawAhead(0, [this] {
        // Asked again here, because the window can be lost while the frame is being drawn.
        if (!window_watch::IsLost()) SDL_GL_SwapWindow(_window);
    });
}

void Display::Draw() {
    _drawer->DrawAheadToMemory();
}

Picture Display::Capture() {
    Picture picture = _drawer->DrawToMemory().Read();
    // Drawing may leave any alpha behind; the picture is made opaque so that nothing shows through
    // it.
    for (glm::u8vec4& pixel : picture.pixels) pixel.a = 255;
    return picture;
}

const FrameStats& Display::Stats() const {
    return gl::Tally();
}

}  // namespace engine
