/*
 * Builds a fresh configuration from fixed values on each call; main then adds the random seed and
 * reuses the name for the display and the failure box before the engine takes the configuration
 * over.
 */
#include "app/game_config.h"

#include "framework/safe_timer.h"
#include "game/game_manager.h"
#include "services/analytics/project_analytics_facade.h"
#include "services/sdk/remote_config.h"
#include "storage/save_data/save_data_facade.h"

engine::EngineConfig GameConfig() {
    engine::EngineConfig config;
    config.name = "Driftdeck";
    config.loadHooks = {
        VeltoEngine::SaveData::SaveDataFacade::InitOnLoad,
        VeltoEngine::SafeTimer::StaticInit,
        ProjectAnalyticsFacade::StaticInit,
        NobraGames::Talvex::Config::StaticInit,
        GameManager::StaticInit,
    };
    config.firstScene = "Boot";
    return config;
}
