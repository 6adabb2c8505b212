/*
 * Fills one debug menu page with level buttons and registers it as a root page; the component
 * keeps the page so that it can unregister that same one when destroyed. A button press drops the
 * running updates and the game manager's routines, sets the level index, asks for a reload and
 * closes the menus.
 */
#include "debug/level_select.h"

#include <memory>

#include <fmt/format.h>

#include "debug/menu/velto_debug_menu_button.h"
#include "debug/menu/velto_debug_menu_manager.h"
#include "engine/reflection/enum_text.h"
#include "engine/reflection/type_of.h"
#include "framework/update_manager.h"
#include "game/save_data.h"

ENGINE_REGISTER(LevelSelect);

// An empty list leaves the component uninitialised, so a later call can still build the page.
void LevelSelect::Init(const std::vector<GameManager::BiomeParams>& biomeParams) {
    if (biomeParams.empty() || _initialised) return;
    auto page = std::make_shared<VeltoDebugMenu>(MENU_NAME, false);
    // Entry 0 is home, which no button leads to.
    for (int i = 1; i < static_cast<int>(biomeParams.size()); ++i) {
        const std::string label = fmt::format("{} ({})", engine::ToText(biomeParams[i]._biome), i);
        page->AddButton(std::make_shared<VeltoDebugMenuButton>(*page, label, [i] { JumpToLevel(i); }));
    }
    VeltoDebugMenuManager::RegisterRootDebugMenu(page);
    _page = std::move(page);
    _initialised = true;
}

void LevelSelect::OnDestroy() {
    if (_page) VeltoDebugMenuManager::UnregisterRootDebugMenu(_page);
}

void LevelSelect::JumpToLevel(int levelIndex) {
    UpdateManager::RemoveAllUpdates();
    if (GameManager::_pExists()) GameManager::_pInstance()->StopAllRoutines();
    GameManager::SetLevelIndex(levelIndex);
    GameManager::ReloadCurrentLevel();
    GameManager::_pSaveData().ClearLevelTileData();
    if (const auto manager = VeltoDebugMenuManager::_pInstance()) manager->ExitAllMenus();
}
