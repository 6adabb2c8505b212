/*
 * Opens the popups of a voyage, taps their buttons with a simulated finger and checks what became
 * of the player, the haven, the tiles or the chest. Buttons are looked up by the name of the
 * function they call. Two helpers prepare the raft or a haven; from there some popups open because
 * the player walks up to something, while the haven choice and the countdown offers are opened by
 * a direct call. Waits between the steps give a popup time to spring up before it is tapped.
 */
#include "characters/character_base.h"
#include "game/game_manager.h"
#include "game/world/safe_haven.h"
#include "raft/economy/chest.h"
#include "raft/tiles/tile.h"
#include "services/ads/ad_facade.h"
#include "ui/popups/offers/screen_overlay_chest.h"
#include "ui/popups/offers/screen_overlay_extra_helpers_rv.h"
#include "ui/popups/offers/screen_overlay_tile_ad.h"
#include "ui/popups/offers/screen_overlay_zombie_hoarde_rv.h"
#include "ui/popups/voyage/screen_overlay_safe_haven_choice.h"
#include "ui/popups/voyage/screen_overlay_start_hooking.h"
#include "ui/popups/voyage/screen_overlay_stop_hooking.h"
#include "ui/popups/voyage/screen_overlay_tile_spawner.h"
#include "ui/screen_checks.h"

namespace {

using engine::Ref;
using test::Finger;
using test::SETTLE_SECONDS;
using EBehaviour = BehaviourBase::EBehaviour;

// Only looks and presses nothing, so a test can check that a button is out of reach without
// changing the popup.
bool CanTap(Ref<engine::SceneMember> popup, std::string_view function) {
    return Finger::CanTap(Finger::FindButton(popup, function));
}

/// Builds the first raft as far as its slots and its ad tile, and stands the player between them.
void BuildToTheStern(test::Game& game) {
    game.RunUntilInControl();
    for (const char* id : {"RAFT_SOS", "C3"}) GameManager::GetTileById(id)->Unlock(true);
    game.Run(1);
    // From here a one-second walk to the left brings up the popup for slot B3, and one to the
    // right reaches the ad tile D3. The tests below rely on both distances.
    game.PlacePlayer({0, 0, -14});
}

/// Makes a haven the current one, with its pickups laid out, and opens the choice.
Ref<SafeHaven> OfferHaven(test::Game& game, const std::string& name) {
    GameManager::RemoveSafeHaven();
    const auto haven = game.Spawn("template: templates/havens/" + name).GetComponent<SafeHaven>();
    // Show takes no haven as an argument, so the new one has to be the current one before the
    // popup opens.
    GameManager::_pCurrentSafeHaven(haven);
    haven->OnSpawn(21, false);
    game.Run(1);
    ScreenOverlaySafeHavenChoice::_pInstance()->Show();
    game.Run(SETTLE_SECONDS);
    return haven;
}

TEST(HookPopups, TheHookIsOfferedAtTheBowAndCanBePutAway) {
    test::Game game;
    game.RunUntilInControl();
    const auto start = ScreenOverlayStartHooking::_pInstance();
    game.Walk({0, 1}, 1);
    // Covers both the popup's entrance and the stick's fade, for which half a second is enough.
    game.Run(1);
    EXPECT_EQ(test::StickAlpha(), 0);

    ASSERT_TRUE(game.finger.Tap(start, "OnBtnHook"));
    EXPECT_EQ(GameManager::_pPlayer()->GetBehaviour(), EBehaviour::USE_HOOK);
    EXPECT_FALSE(start->_pIsShowing());

    ASSERT_TRUE(game.finger.Tap(ScreenOverlayStopHooking::_pInstance(), "OnBtnStopHook"));
    // Putting the hook away returns the player to walking on the raft, so the stick has a use
    // again.
    EXPECT_EQ(GameManager::_pPlayer()->GetBehaviour(), EBehaviour::PLAYER_MOVE_ON_RAFT);
    EXPECT_FALSE(ScreenOverlayStopHooking::_pInstance()->_pIsShowing());
}

TEST(HavenChoice, EachButtonDecidesTheHavenAndOnlyTheFittingOnesCanBeTapped) {
    struct Case {
        const char* haven;
        const char* button;
        SafeHaven::EState state;
        // A button that must be out of reach for this haven.
        const char* absentButton;
    };
    // haven_0 can be saved or turned down, but not robbed. haven_2 can be robbed, or robbed and
    // saved together through OnBtnAd, but not turned down.
    const Case cases[] = {
        {"haven_0", "OnBtnSave", SafeHaven::EState::SAVE_HELPER, "OnBtnRob"},
        {"haven_0", "OnBtnNo", SafeHaven::EState::ABANDON, "OnBtnAd"},
        {"haven_2", "OnBtnRob", SafeHaven::EState::ROB, "OnBtnNo"},
        {"haven_2", "OnBtnAd", SafeHaven::EState::BOTH, "OnBtnNo"},
        {"tutorial_1", "OnBtnSave", SafeHaven::EState::SAVE_HELPER, "OnBtnRob"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(fmt::format("{} {}", each.haven, each.button));
        // Each case needs an untouched game, since a choice settles the haven and much of the
        // game's state is static. A new process starts that state afresh.
        test::InNewProcess([&] {
            test::Game game;
            game.RunUntilInControl();
            const Ref<SafeHaven> haven = OfferHaven(game, each.haven);
            const auto popup = ScreenOverlaySafeHavenChoice::_pInstance();
            EXPECT_FALSE(CanTap(popup, each.absentButton));
            ASSERT_TRUE(game.finger.Tap(popup, each.button));
            EXPECT_EQ(haven->_pState(), each.state);
            EXPECT_FALSE(popup->_pIsShowing());
        });
    }
}

TEST(TileSpawnerPopup, BuildsTheChosenBlueprintAndThenRestsForASecond) {
    test::Game game({.ownsEveryBlueprint = true});
    BuildToTheStern(game);
    const auto popup = ScreenOverlayTileSpawner::_pInstance();
    game.Walk({-1, 0}, 1);
    game.Run(SETTLE_SECONDS);
    const auto options = popup->GetComponentsInChildren<TileSpawnerOption>();
    ASSERT_EQ(options.size(), 3u);

    // The index picks the blueprint, so the test depends on the order of the options: the second
    // of the three makes a Defence tile.
    ASSERT_TRUE(game.finger.Tap(options[1]->_spawnerButton));
    EXPECT_FALSE(popup->_pIsShowing());
    EXPECT_EQ(GameManager::GetTileById("B3")->_pSpawnType(), SpawnType::Defence);

    const Ref<Tile> nextSlot = GameManager::GetTileById("C4");
    // Asks for the next slot while the popup is still resting, so it must not open yet.
    nextSlot->Purchase();
    EXPECT_FALSE(popup->_pIsShowing());
    // Outlasts the one-second rest. The two walks that follow lead the player to C4, and this time
    // the popup opens.
    game.Run(1.1f);
    game.Walk({1, 0}, 0.3f);
    game.Walk({0, -1}, 1);
    EXPECT_EQ(popup->_pTile(), nextSlot);
    // Three again and not six, so the options of the first opening do not pile up.
    EXPECT_EQ(popup->GetComponentsInChildren<TileSpawnerOption>().size(), 3u);
}

TEST(TileAdPopup, AVideoUnlocksTheTile) {
    test::Game game;
    BuildToTheStern(game);
    game.Walk({1, 0}, 1);
    game.Run(SETTLE_SECONDS);
    ASSERT_TRUE(game.finger.Tap(ScreenOverlayTileAd::_pInstance(), "OnBtnWatchAd"));
    EXPECT_TRUE(GameManager::GetTileById("D3")->_pIsUnlocked());
    EXPECT_FALSE(ScreenOverlayTileAd::_pInstance()->_pIsShowing());
}

TEST(TileAdPopup, WithAdsRemovedTheTileIsFree) {
    test::Game game;
    BuildToTheStern(game);
    // Has to come before the walk. Reaching the tile then unlocks it at once, with no tap on a
    // popup.
    VeltoEngine::Ads::AdFacade::_pInstance()->RemoveAds();
    game.Walk({1, 0}, 1);
    EXPECT_TRUE(GameManager::GetTileById("D3")->_pIsUnlocked());
}

TEST(ChestPopup, ClosingKeepsTheChestAndAVideoOpensIt) {
    test::Game game;
    BuildToTheStern(game);
    GameManager::_pInstance()->SpawnChest(GameManager::GetTileById("C3"));
    // The factor (1, 0, 1) sets the height to 0 and keeps the other two coordinates, so the player
    // is placed level with the deck and not at the chest's height.
    game.PlacePlayer(engine::FindAllInScene<Chest>().back()->GetTransform().Position() * engine::Vec3(1, 0, 1));
    const auto popup = ScreenOverlayChest::_pInstance();
    // A button may be within reach while the popup is still moving, so the end of the tween is
    // awaited as well.
    const auto isOffered = [&] { return CanTap(popup, "OnBtnWatchAd") && !popup->_pIsTweening(); };
    ASSERT_TRUE(game.RunUntil(isOffered, 5));
    const Ref<Chest> chest = popup->_pChest();
    EXPECT_GT(chest->_pResourceAmount(), 0);
    EXPECT_THAT(test::TextsOn(popup), testing::Contains(std::to_string(chest->_pResourceAmount())));

    ASSERT_TRUE(game.finger.Tap(popup, "OnBtnClose"));
    game.Run(SETTLE_SECONDS);
    EXPECT_FALSE(popup->_pIsShowing());

    // The player has not moved since the popup was closed, so it has to come back by itself.
    ASSERT_TRUE(game.RunUntil(isOffered, 5));
    ASSERT_TRUE(game.finger.Tap(popup, "OnBtnWatchAd"));
    // The reference turns false once the chest is gone, so this waits for its removal.
    EXPECT_TRUE(game.RunUntil([&] { return !chest; }, 15));
}

TEST(CountdownOffer, TheSideButtonLeadsToTheReward) {
    test::Game game;
    game.RunUntilInControl();
    const auto helpers = ScreenOverlayExtraHelpersRV::_pInstance();
    const auto horde = ScreenOverlayZombieHoardeRV::_pInstance();
    for (const Ref<CountdownOffer>& offer : {Ref<CountdownOffer>(helpers), Ref<CountdownOffer>(horde)}) {
        offer->Open();
        game.Run(1);
        // The panel's button stays out of reach until the side button has opened the panel.
        EXPECT_FALSE(CanTap(offer, "OnBtnWatchAd"));
        ASSERT_TRUE(game.finger.Tap(offer, "OnBtnShowPopup"));
        // The open panel stops the countdown.
        game.Run(20);
        // Twenty seconds are more than a whole countdown, which runs out within about 17 in the
        // next test. The tap can succeed only because the count stood still.
        ASSERT_TRUE(game.finger.Tap(offer, "OnBtnWatchAd"));
        EXPECT_FALSE(offer->_pIsShowing());
    }
    EXPECT_EQ(GameManager::_pHelpersOnRaft().size(), 1u);
    EXPECT_TRUE(GameManager::_p_ZombieHoardInProgress());
}

TEST(CountdownOffer, WorksAgainAfterBeingEndedFromOutside) {
    test::Game game;
    game.RunUntilInControl();
    const auto offer = ScreenOverlayExtraHelpersRV::_pInstance();
    const auto panel = offer->GetTransform().Find("Safe/Offer")->GetComponent<engine::CanvasGroup>();
    const auto countdown = offer->GetTransform().Find("Safe/Side/Bar/Fill")->GetComponent<engine::Image>();
    // No frame passes between the end and the reopening, so remains of the first run get no time
    // to clear themselves. The second that follows is for the new entrance.
    const auto endAndReopen = [&] {
        offer->EndFlow();
        offer->Open();
        game.Run(1);
    };

    offer->Open();
    game.Run(1);
    ASSERT_TRUE(game.finger.Tap(offer, "OnBtnShowPopup"));
    endAndReopen();
    // The panel was open when the flow ended. It must start closed again, with the side button
    // back in reach.
    EXPECT_EQ(panel->Alpha(), 0);
    EXPECT_TRUE(CanTap(offer, "OnBtnShowPopup"));

    // Now in the middle of its closing pulse.
    ASSERT_TRUE(game.RunUntil([&] { return countdown->FillAmount() == 0; }));
    endAndReopen();
    // One second has gone by since the reopening, so a value above 0.9 means that the bar began
    // full and was not left at 0.
    EXPECT_GT(countdown->FillAmount(), 0.9f);
    // The renewed countdown must still run out and close the offer without a tap.
    EXPECT_TRUE(game.RunUntil([&] { return !offer->_pIsShowing(); }, 16));
}

}  // namespace
