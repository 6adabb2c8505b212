/*
 * Turns a PreparedSave into the stored keys that the game starts from. Config adds a load hook to
 * the game's configuration; when it runs, Write sets the keys through Store, lets WriteBlueprints
 * and WriteHome add theirs, and saves once at the end. PoseAsDevice stands apart and changes the
 * engine's facts about the machine.
 */
#include "support/prepared_save.h"

#include <fmt/format.h>

#include "app/game_config.h"
#include "engine/system/device.h"
#include "game/save_data.h"
#include "game/tuning/zephal_mapping.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/tutorial/ftue_controller.h"

namespace test {
namespace {

using namespace GlobalDefines;
using Store = VeltoEngine::SaveData::SaveDataFacade;

void WriteBlueprints(const PreparedSave& save) {
    std::vector<std::string> owned;
    // Stages 3 and 4 give three blueprints, and from 5 on the Armory joins them, so the default of
    // 6 gives four.
    if (save.homeTutorialStage > 2) owned = {"Claw", "Wheel", "Jet Engine"};
    if (save.homeTutorialStage > 4) owned.emplace_back("Armory");
    if (save.ownsEveryBlueprint)
        owned.insert(owned.end(), {"Treadmill", "Leaf Pit", "Spike Trap", "Magnet", "Tree Farm"});
    for (const std::string& name : owned) Store::SetBool(SK_WORKBENCH_PURCHASED_PREFIX + name, true);
    Store::SetBool(FtueController::SAVE_KEY_FIRST_BLUEPRINT, save.stage > 1);
}

void WriteHome(const PreparedSave& save) {
    const auto& required = GameManager::ZephalMapping::Get().survivors_for_homebase_level;
    // The level is the number of thresholds reached: if they were 2, 5 and 9, five survivors would
    // give level 2.
    const auto level = std::ranges::count_if(required, [&](int each) { return each <= save.survivorsAtHome; });
    Store::SetInt(SK_CURRENT_HOME_RAFT_LEVEL, static_cast<int>(level));
    Store::SetInt(SK_CURRENT_HOME_RAFT_HELPER_COUNT, save.survivorsAtHome);
    Store::SetInt(SK_CURRENT_HOME_RAFT_HELPER_VISITED_TOWNHALL_COUNT, save.survivorsAtHome);
    Store::SetBool(GameManager::SK_SHOWN_SAFE_AREA_ARRIVING_CUT_SCENE, !save.isArriving);
}

void Write(const PreparedSave& save) {
    Store::SetInt(SK_CURRENT_STAGE, save.stage);
    // At home both numbers are 0, while the list indexes below still come from the fields, which
    // count from 1.
    Store::SetInt(SK_CURRENT_BIOME, save.atHome ? 0 : save.biome);
    Store::SetInt(SK_CURRENT_RAFT, save.atHome ? 0 : save.raft);
    Store::SetInt(SK_CURRENT_BIOME_LIST_INDEX, save.biome - 1);
    Store::SetInt(SK_CURRENT_RAFT_LIST_INDEX, save.raft - 1);
    Store::SetBool(GameManager::SK_SHOWN_OPENING_CUT_SCENE, true);
    // Wood 5, metal 0 and rope 3 become "0-5|1-0|2-3".
    Store::SetString(SK_RESOURCES, fmt::format("0-{}|1-{}|2-{}", save.wood, save.metal, save.rope));
    Store::SetInt(SK_COINS, save.coins);
    Store::SetInt(SK_NUM_HELPERS_WITH_PLAYER, save.helpers);
    Store::SetInt(SK_NUM_HELPERS_SAVED_COUNT, save.rescued);
    Store::SetInt(FtueController::SAVE_KEY_STAGE, save.tutorialStage);
    Store::SetInt(FtueController::SAVE_KEY_STAGE_SAFEAREA, save.homeTutorialStage);
    // Doubled braces print as single ones, which gives {"_isFtueComplete":true} at the last
    // tutorial stage.
    Store::SetString(SaveData::SAVE_KEY,
                     fmt::format(R"({{"_isFtueComplete":{}}})", save.tutorialStage == FtueController::LAST_STAGE));
    WriteBlueprints(save);
    WriteHome(save);
    Store::Save();
}

}  // namespace

engine::EngineConfig PreparedSave::Config() const {
    engine::EngineConfig config = GameConfig();
    // Captures a copy, as the hook may run after this PreparedSave is gone.
    config.loadHooks.emplace_back([save = *this] { Write(save); });
    return config;
}

void PoseAsDevice(bool isLowFidelity) {
    engine::device::Facts& facts = engine::device::GetFacts();
    facts.processorCount = isLowFidelity ? 2 : 8;
    facts.memoryMegabytes = isLowFidelity ? 1024 : 8192;
    facts.graphics.memoryMegabytes = isLowFidelity ? 256 : 2048;
}

}  // namespace test
