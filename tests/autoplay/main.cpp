#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "autoplay/monkey.h"
#include "autoplay/pilot.h"
#include "engine/core/guarded.h"
#include "engine/engine.h"

namespace {

constexpr int EXIT_USAGE = 2;

std::filesystem::path MakeScratchFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "driftdeck-autoplay-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make " + pattern);
    return pattern;
}

int Play(const autoplay::Options& options) {
    autoplay::Session session(options);
    try {
        options.isMonkey ? autoplay::PlayAsMonkey(session) : autoplay::Pilot(session).Play();
    } catch (const autoplay::Session::Ended&) {
        // The only way that play ends,
    } catch (const engine::LoadStopped&) {
        // but for a quit signal that stops a load of the player's own between two frames.
    }
    return session.Finish();
}

}  // namespace

int main(int count, char** arguments) {
    if (!engine::OpenClosedStandardStreams()) return EXIT_FAILURE;
    try {
        autoplay::Options options = autoplay::Options::Parse(std::span(arguments, count).subspan(1));
        if (options.answer) return PrintAnswer("driftdeck-autoplay", *options.answer) ? EXIT_SUCCESS : EXIT_FAILURE;
        const bool isScratch = options.data.empty();
        if (isScratch) options.data = MakeScratchFolder();
        const int exitCode = Play(options);
        if (isScratch) std::filesystem::remove_all(options.data);
        return exitCode;
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "%s\n\n%s", error.what(), autoplay::USAGE);
        return EXIT_USAGE;
    } catch (const std::exception& error) {
        // Said where it can be: fmt::print would throw again where the stream cannot take it.
        std::fprintf(stderr, "%s\n", error.what());
        return EXIT_FAILURE;
    }
}
