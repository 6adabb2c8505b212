#include <cstdlib>
#include <random>

#include "app/game_config.h"
#include "engine/core/log.h"
#include "engine/render/display/display.h"
#include "engine/render/display/failure_box.h"

int main() {
    engine::EngineConfig config = GameConfig();
    const std::string title = config.name;
    std::string failure;
    try {
        config.seed = std::random_device()();
        engine::Display display(config.name);
        engine::Engine game(std::move(config));
        display.Run(game);
        failure = engine::FailureReason();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // The player chose to end the game, so only the terminal is told what that lost: a box would hold up the end.
    if (failure.empty() && !engine::UnsavedAtQuit().empty()) {
        engine::LogError(engine::UnsavedAtQuit());
        return EXIT_FAILURE;
    }
    if (failure.empty()) return EXIT_SUCCESS;

    // Told once the game has saved and let go of everything, on the terminal and where the window was, for a player
    // who started it from a launcher.
    engine::LogError(failure);
    engine::ShowFailureBox(title, failure);
    return EXIT_FAILURE;
}
