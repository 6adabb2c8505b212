/*
 * Turns the arguments after the program's name into an exit status or the go-ahead to start the
 * game. One pass answers a question as soon as it meets one, and otherwise remembers the first
 * argument to refuse, which is reported after the pass. Answers go through PrintAnswer, whose
 * failure becomes a failing exit status.
 */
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

const char* const USAGE = R"(usage: driftdeck [-h | --help | --version]

Driftdeck, a portrait 3D survival game, in a window shaped like a phone: roll a raft of scrap down a road overrun by
zombies, build it out tile by tile, rescue survivors at the havens on the way, and fly home. The game takes no other
arguments.

  -h, --help   print this and exit
  --version    print the version and exit

Progress is saved in $XDG_DATA_HOME/Driftdeck/ when that is an absolute path, else in ~/.local/share/Driftdeck/,
and the game's log is written beside it, to EngineLog.txt.

Environment:
  XDG_DATA_HOME    the folder that holds Driftdeck/, as above
  HOME             the home folder, ~ above (the account's own when HOME is unset, empty or relative)
  LP_NUM_THREADS   the threads of the software rasteriser, when it draws (one fewer than the processors if unset)
)";

}  // namespace

bool PrintAnswer(const char* program, const std::string& text) {
    // The flush matters because standard output can be buffered: fputs may succeed while the text
    // still waits in memory, and a full disk would show up only when it is written out.
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return true;
    std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(errno));
    return false;
}

std::optional<int> AnswerCommandLine(std::span<char*> arguments) {
    // A question is answered wherever it stands among the options, as it would be before any other argument.
    std::optional<std::string> refused;
    bool isRefusedAnOption = false;
    bool isPastOptions = false;
    for (const std::string argument : arguments) {
        if (isPastOptions || argument == "--") {
            // The first "--" is not refused, as isPastOptions is still false when it is met.
            // Whatever follows is, so "-- --help" reports an unexpected argument '--help'.
            if (!refused && isPastOptions) refused = argument;
            isPastOptions = true;
        } else if (argument == "--help" || argument == "-h") {
            return PrintAnswer("driftdeck", USAGE) ? EXIT_SUCCESS : EXIT_FAILURE;
        } else if (argument == "--version") {
            const std::string version = std::string("Driftdeck ") + GAME_VERSION + "\n";
            return PrintAnswer("driftdeck", version) ? EXIT_SUCCESS : EXIT_FAILURE;
        } else if (!refused) {
            // The loop goes on after a refusal, so "foo --help" still prints the usage and
            // succeeds.
            refused = argument;
            isRefusedAnOption = argument.starts_with('-');
        }
    }
    // No arguments at all, or a lone "--", end up here.
    if (!refused) return std::nullopt;
    std::fprintf(stderr, "driftdeck: %s '%s'\n\n%s", isRefusedAnOption ? "unknown option" : "unexpected argument",
                 refused->c_str(), USAGE);
    return EXIT_USAGE;
}
