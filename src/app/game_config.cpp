#include "app/game_config.h"

engine::EngineConfig GameConfig() {
    engine::EngineConfig config;
    config.name = "Driftdeck";
    config.firstScene = "Boot";
    return config;
}
