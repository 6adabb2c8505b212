#include <cstdlib>
#include <random>

#include "app/game_config.h"
#include "engine/core/log.h"
#include "engine/render/display/display.h"
#include "engine/render/display/failure_box.h"
#include "engine/system/save_fault.h"
#include "storage/save_words.h"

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
    } catch (const engine::DataFolderFault& unusable) {
        failure = save_words::StartStopped(unusable.fault);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    const engine::SaveState& saves = engine::SavesAtQuit();
    const std::string unsaved = save_words::AtClose(saves);
    // The player chose to end the game, so only the terminal is told what that lost: a box would hold up the end. A
    // spare copy behind loses nothing.
    if (failure.empty() && !unsaved.empty() && saves.isProgressSaved) {
        engine::LogWarning(unsaved);
        return EXIT_SUCCESS;
    }
    if (failure.empty() && !unsaved.empty()) {
        engine::LogError(unsaved);
        return EXIT_FAILURE;
    }
    if (failure.empty()) return EXIT_SUCCESS;

    // Told once the game has saved and let go of everything, on the terminal and where the window was, for a player
    // who started it from a launcher; with what its last save lost, when it failed too.
    if (!unsaved.empty()) failure += "\n\n" + unsaved;
    engine::LogError(failure);
    engine::ShowFailureBox(title, failure);
    return EXIT_FAILURE;
}
