#include "app/game_config.h"

#include "framework/safe_timer.h"
#include "storage/save_data/save_data_facade.h"

engine::EngineConfig GameConfig() {
    engine::EngineConfig config;
    config.name = "Driftdeck";
    config.loadHooks = {
        VeltoEngine::SaveData::SaveDataFacade::InitOnLoad,
        VeltoEngine::SafeTimer::StaticInit,
    };
    config.firstScene = "Boot";
    return config;
}
