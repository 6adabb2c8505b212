/*
 * Runs the process from its standard streams and command line through the game to the exit status.
 * A failed run leaves a text, from an exception or from FailureReason, which EndingOf weighs
 * together with the state of the saves.
 */
#include <random>

#include "app/command_line.h"
#include "app/ending.h"
#include "app/game_config.h"
#include "engine/engine.h"
#include "engine/render/display/display.h"
#include "engine/render/display/failure_box.h"
#include "storage/save_words.h"

int main(int count, char** arguments) {
    if (!engine::OpenClosedStandardStreams()) return EXIT_FAILURE;
    if (const std::optional<int> answered = AnswerCommandLine(std::span(arguments, count).subspan(1))) return *answered;
    engine::EngineConfig config = GameConfig();
    // Copied because the configuration is moved into the engine below, while the title is needed
    // after that.
    const std::string title = config.name;
    std::string failure;
    try {
        config.seed = std::random_device()();
        engine::Display display(config.name);
        // Declared after the display, so it is destroyed first, while the display still exists.
        engine::Engine game(std::move(config));
        display.Run(game);
        failure = engine::FailureReason();
    } catch (const engine::DataFolderFault& unusable) {
        failure = save_words::StartStopped(unusable.fault);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Told once the game has saved and let go of everything.
    const Ending ending = EndingOf(failure, engine::SavesAtQuit());
    if (!ending.said.empty()) engine::Log(ending.level, ending.said);
    if (ending.isBoxShown) engine::ShowFailureBox(title, ending.said);
    return ending.status;
}
