/*
 * Turns the command line into Options, by way of one table of switches that set a flag and one of
 * settings that take a value. A question such as "--help" ends the parsing at once with an answer
 * to print, while a refused argument is remembered and thrown only after the rest has been read.
 * Last of all, a run without any limit is given one.
 */
#include "autoplay/options.h"

#include <functional>
#include <map>

#include "app/command_line.h"
#include "engine/reflection/record_json.h"
#include "engine/reflection/type_of.h"
#include "engine/text/number_text.h"

namespace autoplay {

// The defaults in brackets repeat the initial values in Options, and the two have to be changed
// together.
const char* const USAGE = R"(usage: driftdeck-autoplay [options]

Plays the real game headless, with one finger, as fast as it can. The last line is a JSON report. It exits non-zero
when it is stuck for five game minutes, when the game cannot go on, or when an error was logged.

  --levels N          finish N more levels and their visits home (1, unless something else ends the run)
  --minutes M         stop after M minutes of game time
  --quit-at S         quit cleanly at that game second
  --kill-at S         die by SIGKILL at that game second
  --seed N            the same seed gives the same game (1)
  --fps N             the simulated frame rate (60)
  --data DIR          the data folder (a fresh one)
  --save JSON         start from this progress, e.g. '{"raft":3,"wood":50}'; see tests/support/prepared_save.h
  --low-fidelity      pose as a weak device
  --monkey            random touches, back keys and focus changes instead of play
  --screenshots DIR   save a picture at each new state, popup and tutorial step
  --every S           and one every S seconds       --height N   of the 540 wide screen (960)
  --holdings          print what the player owns whenever a level has loaded, and at every save
  --verbose           print the game's log and what the player sets out to do
  -h, --help          print this and exit
  --version           print the version and exit
)";

namespace {

template <class T>
T Positive(const std::string& text) {
    const std::optional<T> number = engine::Parse<T>(text);
    // Zero is refused along with negative numbers and text that does not parse, so a limit of 0
    // never gets as far as the options.
    if (!number || *number <= 0) throw std::invalid_argument("Not a positive number: " + text);
    return *number;
}

test::PreparedSave ParseSave(const std::string& json) {
    test::PreparedSave save;
    if (!engine::FromJson(json, engine::ViewOf(save))) throw std::invalid_argument("Not a save: " + json);
    return save;
}

}  // namespace

Options Options::Parse(std::span<char*> arguments) {
    Options options;
    const std::map<std::string, bool*> switches{{"--low-fidelity", &options.isLowFidelity},
                                                {"--monkey", &options.isMonkey},
                                                {"--verbose", &options.isVerbose},
                                                {"--holdings", &options.printsHoldings}};
    // The lambdas write to the local options by reference, so the tables must not outlive this
    // call. The seed lets "0" through by itself, because Positive would refuse it.
    const std::map<std::string, std::function<void(const std::string&)>> settings{
        {"--levels", [&](auto& text) { options.levels = Positive<int>(text); }},
        {"--minutes", [&](auto& text) { options.minutes = Positive<float>(text); }},
        {"--quit-at", [&](auto& text) { options.quitAt = Positive<float>(text); }},
        {"--kill-at", [&](auto& text) { options.killAt = Positive<float>(text); }},
        {"--seed", [&](auto& text) { options.seed = text == "0" ? 0 : Positive<std::uint64_t>(text); }},
        {"--fps", [&](auto& text) { options.fps = Positive<float>(text); }},
        {"--data", [&](auto& text) { options.data = text; }},
        {"--save", [&](auto& text) { options.save = ParseSave(text); }},
        {"--screenshots", [&](auto& text) { options.screenshots = text; }},
        {"--every", [&](auto& text) { options.screenshotInterval = Positive<float>(text); }},
        {"--height", [&](auto& text) { options.size.y = Positive<int>(text); }},
    };
    // A question is answered wherever it stands among the options, as the game answers it, and even after an option
    // that is refused: the first refusal is told only when nothing was asked.
    std::optional<std::invalid_argument> refused;
    // Later refusals are dropped, so the message is about the leftmost mistake.
    const auto refuse = [&refused](const std::string& why) {
        if (!refused) refused.emplace(why);
    };
    // After "--" each argument is refused as unexpected, even "--help", because this flag is
    // tested before the names.
    bool isPastOptions = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string name = arguments[i];
        if (isPastOptions) {
            refuse("Unexpected argument: " + name);
        } else if (name == "--") {
            isPastOptions = true;
        } else if (name == "--help" || name == "-h" || name == "--version") {
            options.answer =
                name == "--version" ? fmt::format("driftdeck-autoplay (Driftdeck) {}\n", GAME_VERSION) : USAGE;
            return options;
        } else if (switches.contains(name)) {
            *switches.at(name) = true;
        } else if (settings.contains(name) && ++i < arguments.size()) {
            // The value has been taken by the ++i above and is not looked at as an option: "--data
            // --help" names a folder "--help". A refused value does not stop the loop, so a
            // question further on is still found.
            try {
                settings.at(name)(arguments[i]);
            } catch (const std::invalid_argument& wrong) {
                refuse(wrong.what());
            }
        } else {
            // An option that lacks its value also ends up here. The index is then past the end,
            // but the name was copied beforehand, and the loop simply finishes.
            refuse((name.starts_with('-') ? "Unknown or incomplete option: " : "Unexpected argument: ") + name);
        }
    }
    if (refused) throw *refused;
    if (!options.levels && !options.minutes && !options.quitAt && !options.killAt) {
        // Without a limit of its own, a monkey run gets five minutes and a normal one a single
        // level. The casts to void are needed because the two assignments have different types.
        options.isMonkey ? void(options.minutes = 5) : void(options.levels = 1);
    }
    return options;
}

}  // namespace autoplay
