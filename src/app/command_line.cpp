#include "app/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

const char* const GAME_VERSION = PROJECT_VERSION_TEXT;

namespace {

/// The status of a command line that cannot be followed.
constexpr int EXIT_USAGE = 2;

const char* const USAGE = R"(usage: driftdeck [--help | --version]

Driftdeck, a portrait 3D survival game, in a window shaped like a phone: roll a raft of scrap down a road overrun by
zombies, build it out tile by tile, rescue survivors at the havens on the way, and fly home. The game takes no other
arguments.

  --help       print this and exit
  --version    print the version and exit

Progress is saved in $XDG_DATA_HOME/Driftdeck/ when that is an absolute path, else in ~/.local/share/Driftdeck/,
and the game's log is written beside it, to EngineLog.txt.

Environment:
  XDG_DATA_HOME    the folder that holds Driftdeck/, as above
  HOME             the home folder, ~ above (the account's own when HOME is unset, empty or relative)
  LP_NUM_THREADS   the threads of the software rasteriser, when it draws (one fewer than the processors if unset)
)";

/// Prints on standard output, and tells whether all of it got there.
bool Answer(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return true;
    std::fprintf(stderr, "driftdeck: write error: %s\n", std::strerror(errno));
    return false;
}

}  // namespace

std::optional<int> AnswerCommandLine(std::span<char*> arguments) {
    if (arguments.empty()) return std::nullopt;
    // The first argument settles it, since every one of them ends the program.
    const std::string argument = arguments.front();
    if (argument == "--help" || argument == "--version") {
        const std::string answer = argument == "--help" ? USAGE : std::string("Driftdeck ") + GAME_VERSION + "\n";
        return Answer(answer) ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    const bool isOption = argument.starts_with('-');
    std::fprintf(stderr, "driftdeck: %s '%s'\n\n%s", isOption ? "unknown option" : "unexpected argument",
                 argument.c_str(), USAGE);
    return EXIT_USAGE;
}
