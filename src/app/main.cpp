#include <cstdlib>
#include <random>

#include "app/game_config.h"
#include "engine/core/log.h"
#include "engine/render/display/display.h"

int main() {
    try {
        engine::EngineConfig config = GameConfig();
        config.seed = std::random_device()();
        engine::Display display(config.name);
        engine::Engine game(std::move(config));
        display.Run(game);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        engine::LogError(error.what());
        return EXIT_FAILURE;
    }
}
