#include <cstdlib>
#include <random>

#include "app/game_config.h"
#include "engine/core/log.h"

int main() {
    try {
        engine::EngineConfig config = GameConfig();
        config.seed = std::random_device()();
        engine::Engine game(std::move(config));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        engine::LogError(error.what());
        return EXIT_FAILURE;
    }
}
