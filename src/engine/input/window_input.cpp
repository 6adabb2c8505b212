// Reports the window's mouse, fingers and keys to the device input source.
#include <SDL.h>

#include <optional>

#include "engine/input/input.h"
#include "engine/render/display/screen.h"
#include "engine/render/display/window_events.h"

namespace engine {
namespace {

/// Fingers are numbered from 1, so that none is taken for the mouse.
constexpr int MOUSE_FINGER = 0;

// Scancodes name a key by its place on the keyboard, not by its letter, so W, A, S and D keep
// their shape on other layouts.
std::optional<KeyCode> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return KeyCode::BACK;
        case SDL_SCANCODE_LEFT: return KeyCode::LEFT;
        case SDL_SCANCODE_RIGHT: return KeyCode::RIGHT;
        case SDL_SCANCODE_UP: return KeyCode::UP;
        case SDL_SCANCODE_DOWN: return KeyCode::DOWN;
        case SDL_SCANCODE_A: return KeyCode::A;
        case SDL_SCANCODE_D: return KeyCode::D;
        case SDL_SCANCODE_W: return KeyCode::W;
        case SDL_SCANCODE_S: return KeyCode::S;
        case SDL_SCANCODE_GRAVE: return KeyCode::BACKQUOTE;
        case SDL_SCANCODE_F1: return KeyCode::F1;
        default: return std::nullopt;
    }
}

// SDL counts y down from the top, while touches count up from the bottom: with a height of 600, y
// = 100 becomes 500.
glm::vec2 MousePosition(int x, int y) {
    return {x, screen::Size().y - y};
}

void ReportKey(const SDL_KeyboardEvent& event, InputSource& device) {
    const std::optional<KeyCode> key = KeyOf(event.keysym.scancode);
    // Holding a key makes SDL send repeated key-down events; only the first is passed on.
    if (!key || event.repeat) return;
    if (event.state == SDL_PRESSED) return device.PressKey(*key);
    device.ReleaseKey(*key);
}

void ReportMouseButton(const SDL_MouseButtonEvent& event, InputSource& device) {
    // SDL can also send mouse events made up from touches. Letting them through would report one
    // finger twice, once under its own number and once as the mouse.
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) return;
    if (event.state == SDL_PRESSED) return device.Press(MousePosition(event.x, event.y), MOUSE_FINGER);
    device.Release(MOUSE_FINGER);
}

void ReportMouseMotion(const SDL_MouseMotionEvent& event, InputSource& device) {
    // Motion is reported with the button up as well; it then moves the pointer but starts no
    // touch.
    if (event.which != SDL_TOUCH_MOUSEID) device.Move(MousePosition(event.x, event.y), MOUSE_FINGER);
}

void ReportFinger(const SDL_TouchFingerEvent& event, InputSource& device) {
    // A laptop's touch pad reports fingers too, but it already moves the mouse.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    // Keeping the low 24 bits makes the id fit an int with room for the added 1, so the result
    // lies between 1 and 16777216 and never equals MOUSE_FINGER.
    const int finger = static_cast<int>(event.fingerId & 0xFFFFFF) + 1;
    // SDL gives finger positions as fractions of the window from its top left. In a window of 800
    // by 600, (0.25, 0.25) becomes (200, 450).
    const glm::vec2 position = glm::vec2(event.x, 1 - event.y) * glm::vec2(screen::Size());
    if (event.type == SDL_FINGERDOWN) return device.Press(position, finger);
    if (event.type == SDL_FINGERMOTION) return device.Move(position, finger);
    device.Release(finger);
}

void Report(const SDL_Event& event) {
    InputSource& device = input::Device();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return ReportKey(event.key, device);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return ReportMouseButton(event.button, device);
        case SDL_MOUSEMOTION: return ReportMouseMotion(event.motion, device);
        // The precise value keeps fractions of a notch, which smooth wheels and touch pads send.
        case SDL_MOUSEWHEEL: return device.TurnWheel(event.wheel.preciseY);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return ReportFinger(event.tfinger, device);
        default: return;
    }
}

// Initialising this constant is what registers the handler, so no other code has to call in here.
// The comma discards the call's result and yields true.
[[maybe_unused]] const bool IS_LISTENING = (AddWindowEventHandler(Report), true);

}  // namespace
}  // namespace engine
