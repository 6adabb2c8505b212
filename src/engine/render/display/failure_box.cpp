#include "engine/render/display/failure_box.h"

#include <SDL.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <utility>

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

/// The process that shows the box, and waits for it.
pid_t boxShower = 0;

/// SDL shows the box from a child process of its own, which this runs in as soon as it is made. Should the game end
/// while it waits, by a quit signal say, the child ends with it, rather than keep the box and the game's window on the
/// screen for ever.
void EndWithTheGame() {
    // The game may have ended before the child could ask to be told.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != boxShower) _exit(EXIT_FAILURE);
}

}  // namespace

void ShowFailureBox(const std::string& title, const std::string& reason) {
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    if (!driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") return;

    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_HideWindow(window);
    // The engine's own handlers would only ask a loop that has ended to quit.
    StopHandlingQuitSignals();
    if (std::exchange(boxShower, getpid()) == 0) pthread_atfork(nullptr, nullptr, EndWithTheGame);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), Wrapped(reason).c_str(), nullptr);
}

}  // namespace engine
