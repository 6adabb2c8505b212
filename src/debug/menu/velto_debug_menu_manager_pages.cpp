// The pages that the manager builds for itself.
#include <filesystem>

#include "debug/menu/velto_debug_menu_built_in.h"
#include "debug/menu/velto_debug_menu_button.h"
#include "debug/menu/velto_debug_menu_manager.h"
#include "debug/menu/velto_debug_menu_scene_hierarchy.h"
#include "engine/scene/scene.h"

void VeltoDebugMenuManager::RegisterBuiltInMenus() {
    // Not registered as a root, or the main page would list itself. The pages registered below
    // appear in this order, after any roots registered before the manager started.
    _mainMenu = std::make_shared<VeltoDebugMenu_MainMenu>("MAIN DEBUG MENU");
    RegisterRootDebugMenu(std::make_shared<VeltoDebugMenu_SystemInfo>("SYSTEM INFO"));
    RegisterRootDebugMenu(std::make_shared<VeltoDebugMenu_BuildInfo>("BUILD INFO"));
    RegisterRootDebugMenu(std::make_shared<VeltoDebugMenu_SceneHierarchy>("SCENE HIERARCHY"));
    AddSceneLoaderMenu();
    AddAssetLoggerMenu();
}

void VeltoDebugMenuManager::AddSceneLoaderMenu() {
    auto sceneLoader = std::make_shared<VeltoDebugMenu>("SCENE LOADER", false);
    for (const std::string& scene : engine::SceneNames()) {
        // Straight to the engine, past the game's own loading, as a developer wants it.
        const auto load = [scene] { engine::LoadScene(scene); };
        // Drops the folders and the last extension: "levels/Cave.scene" is labelled "Cave". Scenes
        // that share a stem look alike, but each button still loads its own, as the load function
        // holds a copy of the full name.
        const std::string label = std::filesystem::path(scene).stem().string();
        sceneLoader->AddButton(std::make_shared<VeltoDebugMenuButton>(*sceneLoader, label, load));
    }
    RegisterRootDebugMenu(sceneLoader);
}
