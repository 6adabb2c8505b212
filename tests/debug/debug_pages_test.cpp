// The game's debug pages, the level select, the colour layers and the scene browser, worked in the running game.
#include "characters/character_base.h"
#include "characters/zombie/zombie_manager.h"
#include "debug/colors/material_color_manager.h"
#include "debug/diagnostics/debug_fps_display.h"
#include "debug/menu/debug_menu_support.h"
#include "debug/menu/velto_debug_menu_scene_hierarchy.h"
#include "debug/menu/velto_debug_menu_system_object.h"
#include "engine/assets/assets.h"
#include "engine/canvas/controls/on_screen_stick.h"
#include "engine/canvas/image.h"
#include "engine/reflection/type_of.h"
#include "engine/text/string_helpers.h"
#include "framework/boolean_state_requests.h"
#include "game/game_manager.h"
#include "game/save_data.h"
#include "raft/economy/currency_manager.h"
#include "raft/economy/resource_manager.h"
#include "services/ads/ad_facade.h"
#include "support/game_fixture.h"
#include "ui/popups/voyage/screen_overlay_start_hooking.h"
#include "ui/popups/voyage/screen_overlay_stop_hooking.h"
#include "utilities/reflection/member_access.h"

/// A component to browse: a list, a number and a reference.
class Shelf : public engine::Component {
public:
    std::vector<int> _items;
    float _weight = 0;
    engine::Ref<engine::SceneObject> _neighbour;

    // The order here is the order in which the scene browser lists the fields, after the inherited
    // _enabled. The tests below expect exactly that order.
    BOOST_DESCRIBE_CLASS(Shelf, (engine::Component), (_items, _weight, _neighbour), (), ())
};
ENGINE_REGISTER(Shelf);

namespace {

using GlobalDefines::EResourceType;
using test::MenuUser;
using testing::ElementsAre;

int ZombieCap() {
    // The cap is looked up by its name at run time, so this string has to follow any renaming of
    // the field.
    const auto cap = Extensions::GetFieldOrProperty(*ZombieManager::_pInstance(), "_maxZombies");
    return *cap.As<int>();
}

bool IsInLevel() {
    // The state is read only once the manager is initialised. During a level change this is simply
    // false, so it can be polled all the way through.
    return GameManager::_pIsInitialised() && GameManager::_pGameState() == GameManager::EGameState::MOVE_RAFT;
}

/// Opens a root page from the main page.
void OpenRoot(MenuUser& user, const char* page) {
    // The menu is opened only if it is closed, so pages can be visited one after another whether
    // or not the last button closed it. The main page must be on top at that point, so a caller
    // taps "..." first.
    if (!MenuUser::Manager()._pIsShowing()) user.Open();
    ASSERT_EQ(MenuUser::Top()._pDebugMenuName(), "MAIN DEBUG MENU");
    ASSERT_TRUE(user.Tap(page));
}

void CloseMenu(test::Game& game) {
    MenuUser::Manager().ExitAllMenus();
    game.Step();
}

/// Presses every button of the cheat pages, and sees each do its job.
void PressEveryCheat(test::Game& game, MenuUser& user) {
    // The counts are taken before the presses and compared as differences, so this can run a
    // second time on whatever the first run left behind.
    const int coins = CurrencyManager::_pCoins();
    OpenRoot(user, "Coins");
    ASSERT_TRUE(user.Tap("Add 50"));
    EXPECT_TRUE(MenuUser::Manager()._pIsShowing()) << "the menu stays open";
    ASSERT_TRUE(user.Tap("..."));

    const std::size_t helpers = GameManager::_pHelpersOnRaft().size();
    ASSERT_TRUE(user.Tap("Helpers"));
    ASSERT_TRUE(user.Tap("Add Helper"));
    ASSERT_TRUE(user.Tap("..."));

    const int wood = ResourceManager::Count(EResourceType::WOOD);
    const int rope = ResourceManager::Count(EResourceType::ROPE);
    const int metal = ResourceManager::Count(EResourceType::METAL);
    ASSERT_TRUE(user.Tap("Resources"));
    for (const char* label : {"Add 50 Wood", "Add 50 Rope", "Add 50 Metal"}) ASSERT_TRUE(user.Tap(label));
    ASSERT_TRUE(user.Tap("..."));

    ASSERT_TRUE(user.Tap("ADS"));
    ASSERT_TRUE(user.Tap("Disable IS"));
    EXPECT_TRUE(VeltoEngine::Ads::AdFacade::_pInstance()->_pHaveAdsBeenRemoved());
    ASSERT_TRUE(user.Tap("..."));

    ASSERT_TRUE(user.Tap("Joystick"));
    const auto stick = engine::OnScreenStick::Find(GameManager::JOYSTICK_NAME);
    ASSERT_TRUE(stick);
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "Hide Joystick"));
    ASSERT_TRUE(user.Tap("Hide Joystick"));
    EXPECT_TRUE(stick->AreVisualsDisabled());
    // Hiding switches off the two images, while the stick itself stays in the scene and can still
    // be shown again.
    EXPECT_FALSE(stick->BaseImage()->IsEnabled());
    EXPECT_FALSE(stick->KnobImage()->IsEnabled());
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "Show Joystick"));
    ASSERT_TRUE(user.Tap("Show Joystick"));
    EXPECT_FALSE(stick->AreVisualsDisabled());
    EXPECT_TRUE(stick->BaseImage()->IsEnabled() && stick->KnobImage()->IsEnabled());
    ASSERT_TRUE(user.Tap("..."));

    const bool showsFPS = GameManager::_pSaveData()._data._showFPS;
    ASSERT_TRUE(user.Tap("FPS"));
    // Inactive objects are included because the display's object is switched off while the FPS is
    // hidden, and a plain search might miss it.
    const auto display = engine::FindInScene<DebugFPSDisplay>(engine::Inactive::INCLUDE);
    ASSERT_TRUE(display);
    ASSERT_TRUE(user.Tap("Toggle FPS"));
    EXPECT_NE(GameManager::_pSaveData()._data._showFPS, showsFPS);
    EXPECT_EQ(display->Owner().IsActiveSelf(), !showsFPS);
    // The second press puts the setting back, which shows that the toggle works both ways and
    // leaves the save as it was.
    ASSERT_TRUE(user.Tap("Toggle FPS"));
    EXPECT_EQ(GameManager::_pSaveData()._data._showFPS, showsFPS);
    EXPECT_EQ(display->Owner().IsActiveSelf(), showsFPS);
    EXPECT_THAT(game.TakeMessages(), testing::Contains("ToggleFPSDisplay"));
    CloseMenu(game);

    // Coins and resources land as their icons reach the HUD.
    game.Run(6);
    // Exactly 50 more: one press must pay once, however many icons carry the coins.
    EXPECT_EQ(CurrencyManager::_pCoins(), coins + 50);
    EXPECT_EQ(GameManager::_pHelpersOnRaft().size(), helpers + 1);
    EXPECT_EQ(ResourceManager::Count(EResourceType::WOOD), wood + 50);
    EXPECT_EQ(ResourceManager::Count(EResourceType::ROPE), rope + 50);
    EXPECT_EQ(ResourceManager::Count(EResourceType::METAL), metal + 50);

    for (const auto& [label, cap] : {std::pair{"5 Zombies", 5},
                                     {"12 Zombies", 12},
                                     {"25 Zombies", 25},
                                     {"50 Zombies", 50},
                                     {"100 Zombies", 100}}) {
        // Opened anew for each label, since a button on this page closes the whole menu.
        OpenRoot(user, "Zombies");
        ASSERT_TRUE(user.Tap(label));
        EXPECT_EQ(ZombieCap(), cap);
        EXPECT_FALSE(MenuUser::Manager()._pIsShowing()) << label << " closes the menu";
    }
}

TEST(DebugPages, EveryGamePageWorksBeforeAndAfterALevelChange) {
    test::Game game({.stage = 3, .biome = 1});
    ASSERT_TRUE(game.RunUntil(IsInLevel, 10));
    MenuUser user(game);
    PressEveryCheat(game, user);

    OpenRoot(user, "Levels");
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "GRASS (1)", "DESERT (2)", "SPOOKY (3)", "SNOWY (4)"));
    // This reference turns null when the old level's manager is destroyed. Without it the wait
    // below could end at once, because the old level still counts as being in play.
    const engine::Ref<GameManager> oldManager = GameManager::_pInstance();
    ASSERT_TRUE(user.Tap("SNOWY (4)"));
    EXPECT_FALSE(MenuUser::Manager()._pIsShowing());
    ASSERT_TRUE(game.RunUntil([&] { return !oldManager && IsInLevel(); }, 20));
    // The jump starts the new level without the tiles that were saved for the old one.
    EXPECT_TRUE(GameManager::_pSaveData()._data._levelTileSaveData.empty());
    // The level of that number, whose biome comes from the game's own order.
    EXPECT_EQ(GameManager::GetBiomeIndex(), 4);

    // The same presses again, now against the new level's counters, stick and display. A page that
    // still held on to objects of the old level would fail here.
    PressEveryCheat(game, user);
    EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
}

/// At the bow, where the hook is offered, and then with the hook in hand.
void StartAimingTheHook(test::Game& game) {
    game.RunUntilInControl();
    // Put near the bow and then walked forward for half a second, so that the offer is brought up
    // by the player's own movement. The pause after it gives the overlay time to appear before it
    // is tapped.
    game.PlacePlayer({0, 0, 1});
    game.Walk({0, 1}, 0.5f);
    game.Run(1);
    ASSERT_TRUE(game.finger.Tap(ScreenOverlayStartHooking::_pInstance(), "OnBtnHook"));
    game.Run(1);
    ASSERT_EQ(GameManager::_pPlayer()->GetBehaviour(), BehaviourBase::EBehaviour::USE_HOOK);
    ASSERT_TRUE(ScreenOverlayStopHooking::_pInstance()->_pIsShowing());
}

TEST(DebugPages, ALevelJumpWhileAimingTheHookEndsTheAimAndItsHints) {
    test::Game game;
    StartAimingTheHook(game);
    MenuUser user(game);
    OpenRoot(user, "Levels");
    const engine::Ref<GameManager> oldManager = GameManager::_pInstance();
    ASSERT_TRUE(user.Tap("DESERT (2)"));
    // Waits until the old manager is gone and the new level is in play, so that the checks below
    // look at the new player.
    ASSERT_TRUE(game.RunUntil([&] { return !oldManager && IsInLevel(); }, 20));
    game.Run(1);

    EXPECT_FALSE(ScreenOverlayStopHooking::_pInstance()->_pIsShowing()) << "its hint, its hand on a stick and STOP";
    EXPECT_FALSE(ScreenOverlayStartHooking::_pInstance()->_pIsShowing());
    EXPECT_EQ(GameManager::_pPlayer()->GetBehaviour(), BehaviourBase::EBehaviour::PLAYER_MOVE_ON_RAFT);

    // The hook works in the new level, and the game may end while it is aimed.
    StartAimingTheHook(game);
    EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
}

TEST(DebugPages, AColourButtonFadesInItsLayerAndItsSliderRecoloursTheMaterial) {
    test::Game game;
    ASSERT_TRUE(game.RunUntil(IsInLevel, 10));
    MenuUser user(game);
    const auto manager = MaterialColorManager::_pInstance();
    for (const auto layer :
         {manager->_pPlayerColorLayer(), manager->_pZombieColorLayer(), manager->_pHelperColorLayer()}) {
        const auto group = layer->GetComponent<engine::CanvasGroup>();
        // A layer that is merely transparent would still catch touches meant for the game, so it
        // must refuse the pointer as well.
        EXPECT_EQ(group->Alpha(), 0);
        EXPECT_FALSE(group->TakesPointer());
    }

    for (const char* who : {"Player", "Zombie", "Helper"}) {
        // The button closes the menu, so the page is opened again for each of the three.
        OpenRoot(user, "Colors");
        ASSERT_TRUE(user.Tap(who));
        EXPECT_FALSE(MenuUser::Manager()._pIsShowing());
    }
    for (const auto layer :
         {manager->_pPlayerColorLayer(), manager->_pZombieColorLayer(), manager->_pHelperColorLayer()}) {
        const auto group = layer->GetComponent<engine::CanvasGroup>();
        EXPECT_TRUE(group->TakesPointer() && group->AllowsInteraction()) << "at once";
    }
    // The helper's layer was opened last, so it is the one that is certain to be least far into
    // its fade.
    EXPECT_LT(manager->_pHelperColorLayer()->GetComponent<engine::CanvasGroup>()->Alpha(), 1)
        << "it fades in over a second";
    game.Run(1.2f);
    EXPECT_EQ(manager->_pHelperColorLayer()->GetComponent<engine::CanvasGroup>()->Alpha(), 1);

    // The check works only because loading gives the very material that the slider recolours. A
    // separate copy would keep its old colour.
    const auto material = engine::LoadAsset<engine::Material>("materials/characters#player");
    const auto slider = manager->_pPlayerColorLayer()->GetComponentInChildren<engine::Slider>();
    slider->SetValue(0);
    // The slider's value is a hue, as a part of a full turn: 0 is red and 1/3, or 120 degrees, is
    // pure green. A third has no exact float, hence the small tolerance.
    slider->SetValue(1.0f / 3);
    EXPECT_NEAR(material->color.g, 1, 1e-4f);
    EXPECT_NEAR(material->color.r + material->color.b, 0, 1e-4f);
    slider->SetValue(1);
    EXPECT_EQ(material->color, (engine::Color{1, 0, 0, 1})) << "a whole turn is red again";

    manager->_pPlayerColorLayer()->FadeOut();
    // Checked with no time in between: the layer lets go of the pointer when the fade starts, not
    // when it ends.
    EXPECT_FALSE(manager->_pPlayerColorLayer()->GetComponent<engine::CanvasGroup>()->TakesPointer());
}

class SceneBrowser : public testing::Test {
protected:
    void SetUp() override {
        // The template's keys drop the leading underscore of the fields, so items fills _items.
        // The name starts with small letters on purpose: by plain character codes "a" (97) would
        // come after the "G" (71) of GameManager, so its place at the top shows that case is
        // ignored.
        shelf =
            game.Spawn("{name: aaShelf, components: {Shelf: {items: [4, 5, 6], weight: 2.5}}}").GetComponent<Shelf>();
        ASSERT_TRUE(game.RunUntil(IsInLevel, 10));
        OpenRoot(user, "SCENE HIERARCHY");
    }

    test::Game game;
    // Built from game, which therefore has to be declared before it, as members are initialised in
    // the order of their declaration.
    MenuUser user{game};
    engine::Ref<Shelf> shelf;
};

TEST_F(SceneBrowser, WalksDownToAComponentAndIntoItsFields) {
    // Kept until the end of the test, where the way back up has to arrive at the very same list.
    const std::vector<std::string> roots = MenuUser::Labels();
    ASSERT_GE(roots.size(), 3u);
    EXPECT_EQ(roots[1], "aaShelf") << "sorted regardless of case";
    // Starts at the second label, because the first is the back button and takes no part in the
    // sorting.
    EXPECT_TRUE(std::ranges::is_sorted(roots.begin() + 1, roots.end(), [](const auto& a, const auto& b) {
        return engine::CompareIgnoreCase(a, b) < 0;
    }));

    ASSERT_TRUE(user.Tap("aaShelf"));
    EXPECT_EQ(MenuUser::Top()._pDebugMenuName(), "SCENE HIERARCHY: /aaShelf");
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "[ON]", "^", "# Transform", "# Shelf"));
    // The label shows the present state and a tap flips it. The page must go on working for an
    // object that it has just switched off.
    ASSERT_TRUE(user.Tap("[ON]"));
    EXPECT_FALSE(shelf->Owner().IsActiveSelf());
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "[OFF]", "^", "# Transform", "# Shelf"));
    ASSERT_TRUE(user.Tap("[OFF]"));
    EXPECT_TRUE(shelf->Owner().IsActiveSelf());

    ASSERT_TRUE(user.Tap("# Shelf"));
    EXPECT_EQ(MenuUser::Top()._pDebugMenuName(), "/aaShelf/Shelf (Shelf)");
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "Refresh Info", "_enabled", "_items", "_weight", "_neighbour"))
        << "inherited fields first";
    EXPECT_EQ(MenuUser::Top()._pDebugText(), "aaShelf (Shelf)");

    ASSERT_TRUE(user.Tap("_weight"));
    EXPECT_EQ(MenuUser::Top()._pDebugMenuName(), "/aaShelf/Shelf._weight (float)");
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "Refresh Info", "<--"));
    EXPECT_EQ(MenuUser::Top()._pDebugText(), "2.5");
    // Changed directly in the component while its page is open, so the new text can only come from
    // reading the field again. The whole number prints without decimals.
    shelf->_weight = 3;
    ASSERT_TRUE(user.Tap("Refresh Info"));
    EXPECT_EQ(MenuUser::Top()._pDebugText(), "3");
    ASSERT_TRUE(user.Tap("<--"));

    ASSERT_TRUE(user.Tap("_neighbour"));
    // An empty reference offers nothing to go into, so there are just the fixed buttons.
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "Refresh Info", "<--"));
    EXPECT_EQ(MenuUser::Top()._pDebugText(), "null");
    ASSERT_TRUE(user.Tap("<--"));

    ASSERT_TRUE(user.Tap("_items"));
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "Refresh Info", "<--", "Element 0", "Element 1", "Element 2"));
    // Elements count from zero, so Element 1 of 4, 5, 6 is the 5.
    ASSERT_TRUE(user.Tap("Element 1"));
    EXPECT_EQ(MenuUser::Top()._pDebugMenuName(), "/aaShelf/Shelf._items[1] (int)");
    EXPECT_EQ(MenuUser::Top()._pDebugText(), "5");
    ASSERT_TRUE(user.Tap("<--"));

    // The back button returns to the object, and "^" from a root to the roots.
    ASSERT_TRUE(user.Tap("..."));
    EXPECT_EQ(MenuUser::Top()._pDebugMenuName(), "SCENE HIERARCHY: /aaShelf");
    ASSERT_TRUE(user.Tap("^"));
    EXPECT_EQ(MenuUser::Top()._pDebugMenuName(), "SCENE HIERARCHY");
    EXPECT_EQ(MenuUser::Labels(), roots);
}

TEST_F(SceneBrowser, AnElementPressedAfterItsListShrankReadsAsNull) {
    ASSERT_TRUE(user.Tap("aaShelf"));
    ASSERT_TRUE(user.Tap("# Shelf"));
    ASSERT_TRUE(user.Tap("_items"));
    // The page still has the three buttons it was built with, so the next tap asks for index 2 in
    // a list of size 1. The title keeps the element's path and type, and only the value reads as
    // null.
    shelf->_items.resize(1);
    ASSERT_TRUE(user.Tap("Element 2"));
    EXPECT_EQ(MenuUser::Top()._pDebugMenuName(), "/aaShelf/Shelf._items[2] (int)");
    EXPECT_EQ(MenuUser::Top()._pDebugText(), "null");
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "Refresh Info", "<--"));
    ASSERT_TRUE(user.Tap("<--"));
    // Going back builds the list's page from its present size, which leaves a single element.
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "Refresh Info", "<--", "Element 0"));

    // A value whose owner has gone reads as none too.
    ASSERT_TRUE(user.Tap("Element 0"));
    engine::Destroy(shelf->Owner());
    // The step lets the destruction take effect before the page reads the value again.
    game.Step();
    ASSERT_TRUE(user.Tap("Refresh Info"));
    EXPECT_EQ(MenuUser::Top()._pDebugText(), "null");
    ASSERT_TRUE(user.Tap("<--"));
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "Refresh Info", "<--"));
}

TEST_F(SceneBrowser, AGoneObjectLeavesTheOldTitleOverTheRoots) {
    ASSERT_TRUE(user.Tap("aaShelf"));
    // The browser is left on the page of an object that then disappears. With nothing to show, it
    // falls back to the list of roots, but its title is not rewritten.
    engine::Destroy(shelf->Owner());
    game.Step();
    CloseMenu(game);
    user.Open();
    EXPECT_THAT(MenuUser::Labels(), testing::Contains("SCENE HIERARCHY: /aaShelf"))
        << "the main page is labelled with the rewritten title";
    ASSERT_TRUE(user.Tap("SCENE HIERARCHY: /aaShelf"));
    EXPECT_EQ(MenuUser::Top()._pDebugMenuName(), "SCENE HIERARCHY: /aaShelf");
    // Two things are told apart here: the title still names the lost object, while the list
    // beneath it is up to date.
    EXPECT_THAT(MenuUser::Labels(), testing::Not(testing::Contains("aaShelf")));
    EXPECT_THAT(MenuUser::Labels(), testing::Contains("GameManager"));
}

TEST(ArbiterPage, ShowsEveryRequestAndResetsToTheDefault) {
    test::Game game;
    MenuUser user(game);
    bool value = false;
    // The arbiter writes and reads its state through these two lambdas. They refer to the local
    // value, which is declared first so that it outlives the arbiter.
    BooleanStateRequests arbiter([&](bool state) { value = state; }, [&] { return value; });
    BooleanStateRequests::Context hud("HUD");
    BooleanStateRequests::Context popup("Popup");
    // The 5 and the 3 are the priorities, and the last argument is the state asked for. True at 5
    // outweighs False at 3, so the state is True while both stay listed.
    arbiter.RequestState(true, hud, 5, true);
    arbiter.RequestState(true, popup, 3, false);
    const auto page = arbiter.CreateDebugMenu("INPUT BLOCK");
    VeltoDebugMenuManager::RegisterRootDebugMenu(page);

    OpenRoot(user, "INPUT BLOCK");
    EXPECT_THAT(MenuUser::Labels(), ElementsAre("...", "Reset State"));
    EXPECT_EQ(page->_pDebugText(),
              "Current State: True\nDesired State: True\nRequests:\nHUD: True (5)\nPopup: False (3)\n");
    // The reset drops both requests, and with none left the state falls back to False.
    ASSERT_TRUE(user.Tap("Reset State"));
    game.Step();
    EXPECT_FALSE(value);
    EXPECT_EQ(page->_pDebugText(), "Current State: False\nDesired State: False\nRequests:\n")
        << "the text follows every drawing";
    CloseMenu(game);
    // The page is registered with the menu's manager but describes an arbiter local to this test,
    // so it has to be taken out before the arbiter goes.
    VeltoDebugMenuManager::UnregisterRootDebugMenu(page);
}

}  // namespace
