#include "engine/render/display/failure_box.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/engine.h"

namespace engine {
namespace {

/// The box does not wrap lines itself, and one long line would run off the screen: this many characters of its font
/// fit across a screen as narrow as the game's own window, 540 pixels.
constexpr std::size_t LONGEST_LINE = 70;

std::string Wrapped(std::string_view text) {
    std::string wrapped;
    std::size_t lineLength = 0;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        const std::size_t wordLength = end - start;
        if (lineLength > 0) {
            const bool fits = lineLength + 1 + wordLength <= LONGEST_LINE;
            wrapped += fits ? ' ' : '\n';
            lineLength = fits ? lineLength + 1 : 0;
        }
        wrapped += text.substr(start, wordLength);
        lineLength += wordLength;
        if (end < text.size() && text[end] == '\n') {
            wrapped += '\n';
            lineLength = 0;
        }
        start = end + 1;
    }
    return wrapped;
}

}  // namespace

void ShowFailureBox(const std::string& title, const std::string& reason) {
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") return;

    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_HideWindow(window);
    // The engine's own handlers would only ask a loop that has ended to quit.
    StopHandlingQuitSignals();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), Wrapped(reason).c_str(), nullptr);
}

}  // namespace engine
