// The game's own pages of the debug menu: cheats, colours, zombies, the stick and the frame-rate readout.
#include <array>
#include <memory>

#include "characters/zombie/zombie_manager.h"
#include "debug/colors/material_color_manager.h"
#include "debug/menu/velto_debug_menu_button.h"
#include "debug/menu/velto_debug_menu_manager.h"
#include "engine/canvas/controls/on_screen_stick.h"
#include "engine/canvas/image.h"
#include "engine/core/log.h"
#include "game/game_manager.h"
#include "game/save_data.h"
#include "raft/economy/currency_manager.h"
#include "raft/economy/resource_manager.h"
#include "services/ads/ad_facade.h"

using engine::Ref;
using engine::Vec3;

namespace {

using Page = std::shared_ptr<VeltoDebugMenu>;

// The button labels spell out 50 themselves, so a change to either amount needs a change of text
// in AddDebugMenu as well.
constexpr int COINS_ADDED = 50;
constexpr int RESOURCES_ADDED = 50;
constexpr std::array ZOMBIE_COUNTS{5, 12, 25, 50, 100};
const Vec3 ORIGIN{0};

// The page is registered while still empty. Callers fill it afterwards through the shared pointer
// returned here.
Page AddPage(const char* name) {
    auto page = std::make_shared<VeltoDebugMenu>(name, false);
    VeltoDebugMenuManager::RegisterRootDebugMenu(page);
    return page;
}

// For labels that stay the same. A button whose text depends on state has to be built directly, as
// the joystick's is.
void AddButton(const Page& page, std::string label, VeltoDebugMenuButton::Action onPress) {
    page->AddButton(std::make_shared<VeltoDebugMenuButton>(*page, std::move(label), std::move(onPress)));
}

void CloseMenu() {
    if (const auto manager = VeltoDebugMenuManager::_pInstance()) manager->ExitAllMenus();
}

void AddCoins() {
    // One flight a coin, as a player sees them come in.
    for (int i = 0; i < COINS_ADDED; ++i) CurrencyManager::AddCoin(ORIGIN, 1);
}

void RemoveAds() {
    if (const auto ads = VeltoEngine::Ads::AdFacade::_pInstance()) ads->RemoveAds();
}

// Closes the menu even when there is no zombie manager to take the count.
void SetZombieCount(int count) {
    if (const auto zombies = ZombieManager::_pInstance()) zombies->SetZombieCount(count);
    CloseMenu();
}

Ref<engine::OnScreenStick> FindJoystick() {
    return engine::OnScreenStick::Find(GameManager::JOYSTICK_NAME);
}

// Names what the next press will do, not the present state. With no stick in the scene it reads
// "Hide Joystick".
std::string JoystickButtonText() {
    const Ref<engine::OnScreenStick> stick = FindJoystick();
    return stick && stick->AreVisualsDisabled() ? "Show Joystick" : "Hide Joystick";
}

void ToggleJoystickVisuals() {
    const Ref<engine::OnScreenStick> stick = FindJoystick();
    if (!stick) return;
    // The new state is the opposite of the stick's own flag, so no second copy can fall out of
    // step. A visible stick has the flag false, which makes hide true and disables both images.
    const bool hide = !stick->AreVisualsDisabled();
    stick->SetVisualsDisabled(hide);
    if (hide) {
        // The highlight and tension are drawn apart from the two images, so hiding has to turn
        // them off as well.
        stick->SetShowsHighlight(false);
        stick->SetShowsTension(false);
    }
    if (const Ref<engine::Image> base = stick->BaseImage()) base->SetEnabled(!hide);
    if (const Ref<engine::Image> knob = stick->KnobImage()) knob->SetEnabled(!hide);
}

}  // namespace

// Builds one root page per subject. The actions run long after this method has returned, so they
// look up managers when pressed or capture plain values.
void GameManager::AddDebugMenu() {
    AddButton(AddPage("Coins"), "Add 50", AddCoins);
    // Through the manager of the moment, so that the button outlives the scene that made it.
    AddButton(AddPage("Helpers"), "Add Helper", [] {
        if (_pExists()) _instance->CheatAddHelperToRaft();
    });

    const Page resources = AddPage("Resources");
    AddButton(resources, "Add 50 Wood",
              [] { ResourceManager::AddResource(EResourceType::WOOD, RESOURCES_ADDED, ORIGIN); });
    AddButton(resources, "Add 50 Rope",
              [] { ResourceManager::AddResource(EResourceType::ROPE, RESOURCES_ADDED, ORIGIN); });
    AddButton(resources, "Add 50 Metal",
              [] { ResourceManager::AddResource(EResourceType::METAL, RESOURCES_ADDED, ORIGIN); });

    AddButton(AddPage("ADS"), "Disable IS", RemoveAds);

    const Page colors = AddPage("Colors");
    AddButton(colors, "Player", [] {
        // The menu closes after the colour changer is opened, leaving the view clear for judging
        // the colour.
        MaterialColorManager::ShowPlayerColorChanger();
        CloseMenu();
    });
    AddButton(colors, "Zombie", [] {
        MaterialColorManager::ShowZombieColorChanger();
        CloseMenu();
    });
    AddButton(colors, "Helper", [] {
        MaterialColorManager::ShowHelperColorChanger();
        CloseMenu();
    });

    const Page zombies = AddPage("Zombies");
    for (const int count : ZOMBIE_COUNTS) {
        // The count is captured by value because the loop variable is gone by the time the button
        // is pressed.
        AddButton(zombies, fmt::format("{} Zombies", count), [count] { SetZombieCount(count); });
    }

    const Page joystick = AddPage("Joystick");
    // Passes the function itself, not its result, because the wording has to change after each
    // press.
    joystick->AddButton(std::make_shared<VeltoDebugMenuButton>(*joystick, JoystickButtonText, ToggleJoystickVisuals));

    AddButton(AddPage("FPS"), "Toggle FPS", ToggleFPSDisplay);
}

void GameManager::ToggleFPSDisplay() {
    engine::LogMessage("ToggleFPSDisplay");
    // A reference into the save record, so flipping it changes the stored setting and not a copy.
    // That has to come before the display is refreshed, which reads it.
    bool& showFPS = _pSaveData()._data._showFPS;
    showFPS = !showFPS;
    // Finds the readout when it is not yet known, and shows it as the record now says.
    if (_instance) _instance->InitialiseFPSDisplay();
}
