/*
 * Follows stock and coins from their saved text through pickups, a chest and a shop to the
 * player's totals. Gains travel before they count, so most tests run the game for a while between
 * a cause and its check. The totals live in static managers, which the tests read directly, while
 * pickups, chests and shops are driven by where the player is placed.
 */
#include "engine/system/preferences.h"
#include "game/object_pool.h"
#include "raft/economy/chest.h"
#include "raft/economy/currency_manager.h"
#include "raft/economy/resource_pickup.h"
#include "raft/raft_test_helpers.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/popups/offers/screen_overlay_chest.h"

namespace {

using GlobalDefines::EResourceType;
using test::Wood;
using VeltoEngine::SaveData::SaveDataFacade;

int TotalStock() {
    int total = 0;
    for (const auto& [type, count] : ResourceManager::_pResources()) total += count;
    return total;
}

TEST(Stock, ReadsWhatItCanAndStartsAnewFromWhatItCannot) {
    test::TestEngine game;
    const auto store = game.Spawn("components: {ResourceManager: {}}").GetComponent<ResourceManager>();
    // Types are read by name or number, so "METAL-3" is written as "1-3", while the unknown type 7
    // is dropped. A type given twice, a negative count or one past 2,147,483,647 throws away the
    // whole text, and all three stocks start at 0.
    const struct {
        const char* saved;
        const char* written;
    } cases[] = {{"", "0-0|1-0|2-0"},
                 {"2-5|0-12", "2-5|0-12"},
                 {"METAL-3|7-1", "1-3"},
                 {"0-many", "0-0|1-0|2-0"},
                 {"0-1|0-2", "0-0|1-0|2-0"},
                 {"0--4", "0-0|1-0|2-0"},
                 {"rubbish", "0-0|1-0|2-0"},
                 {"1", "0-0|1-0|2-0"},
                 {"0-2147483648", "0-0|1-0|2-0"},
                 {"0-2147483647", "0-2147483647"}};
    for (const auto& each : cases) {
        // Each round puts the text in the store, has the same manager read it again and then
        // writes back what it understood.
        SaveDataFacade::SetString("sk_res", each.saved);
        store->startInitialising();
        ResourceManager::Save();
        EXPECT_EQ(SaveDataFacade::GetString("sk_res", ""), each.written) << each.saved;
    }
    // Once for the key, as for any value that cannot be read; one written in this run keeps no file aside.
    EXPECT_THAT(game.TakeErrors(),
                testing::ElementsAre(testing::HasSubstr(
                    "sk_res holds the text \"0-many\", which cannot be read as a stock of resources")));
    EXPECT_FALSE(engine::preferences::DamagedAtStart());
}

TEST(Stock, GainsCountOnLandingAndATakeMayBePartial) {
    test::Game game({.wood = 3, .coins = 10});
    game.RunUntilInControl();
    std::vector<int> changes;
    ResourceManager::_OnResourceChanged.Subscribe(&game, [&](EResourceType, int by) { changes.push_back(by); });

    ResourceManager::AddResource(EResourceType::WOOD, 1, {});
    CurrencyManager::AddCoin({}, 5);
    CurrencyManager::DeductCoins(3);
    // Nothing has landed yet: wood is still 3, and the coins are 10 - 3 = 7. After landing they
    // are 12.
    EXPECT_EQ(Wood(), 3);
    EXPECT_EQ(CurrencyManager::_pCoins(), 7);
    game.Run(1.5f);
    EXPECT_EQ(CurrencyManager::_pCoins(), 12);

    // Ten are asked for and only 4 are there, yet the call succeeds and takes the 4. With none
    // left it fails and reports no change.
    EXPECT_TRUE(ResourceManager::TryGetResource(EResourceType::WOOD, 10));
    EXPECT_FALSE(ResourceManager::TryGetResource(EResourceType::WOOD, 1));
    EXPECT_THAT(changes, testing::ElementsAre(1, -4));
}

TEST(Pickup, IsCreditedOnceForEachTimeItIsPutOut) {
    test::Game game;
    game.RunUntilInControl();
    for (int round = 1; round <= 2; ++round) {
        const auto pickup = ResourcePickup::Allocate(EResourceType::WOOD);
        int collections = 0;
        pickup->_OnCollected.Subscribe(&game, [&](ResourcePickup& taken) {
            ++collections;
            // Collecting again from inside the callback must not credit the wood twice or call
            // back once more.
            taken.Collect();
        });
        pickup->GetTransform().SetPosition({0, 0.5f, 0});
        pickup->SetCollectable(true);
        game.Run(1.5f);
        EXPECT_EQ(collections, 1);
        EXPECT_EQ(Wood(), round);
        EXPECT_FALSE(pickup->Owner().IsActive());
    }
}

TEST(CoinPickup, LandsOnTheMovingDeckAndGoesToThePlayerWhoComesNear) {
    test::Game game({.raft = 2});
    game.RunUntilInControl();
    test::SailUndisturbed();
    game.PlacePlayer({0, 0, -10});
    const auto coin = ObjectPool::AllocateCoinFromPool(engine::Vec3(-20, -4, 0));
    game.Run(4);
    const engine::Vec3 onRaft = coin->GetTransform().LocalPosition();
    // The coin starts beside the raft and below it, so a local position on the deck shows that it
    // was carried aboard.
    EXPECT_THAT(onRaft, test::Near({-7, 0, 0}, 5));
    EXPECT_NEAR(onRaft.y, 0, 0.01f);
    EXPECT_EQ(CurrencyManager::_pCoins(), 0);

    game.PlacePlayer(onRaft + engine::Vec3(2.5f, 0, 0));
    game.Run(2);
    EXPECT_EQ(CurrencyManager::_pCoins(), 1);
}

engine::Ref<Chest> StandAtNewChest(test::Game& game) {
    game.RunUntilInControl();
    GameManager::_pInstance()->SpawnChest(test::TileWithId("0_START"));
    const auto chest = engine::FindInScene<Chest>();
    game.PlacePlayer(chest->GetTransform().LocalPosition());
    game.Run(1.5f);
    return chest;
}

TEST(RewardChest, PaysInFullEvenWhenAskedToGoMeanwhile) {
    test::Game game;
    const auto chest = StandAtNewChest(game);
    ASSERT_TRUE(game.finger.Tap(ScreenOverlayChest::_pInstance(), "OnBtnWatchAd"));
    // Waits for the first of the pay, so that the removal comes while the rest is still due.
    ASSERT_TRUE(game.RunUntil([] { return TotalStock() > 0; }, 5));
    chest->Remove();
    ASSERT_TRUE(game.RunUntil([&] { return !chest; }, 10));
    game.Run(1);
    EXPECT_EQ(TotalStock(), 20);
}

TEST(RewardChest, OffersNothingWhileItShrinksAndGivesItsEffectBack) {
    test::Game game;
    const auto chest = StandAtNewChest(game);
    const auto popup = ScreenOverlayChest::_pInstance();
    ASSERT_TRUE(popup->_pIsShowing());
    chest->CloseScreen();
    chest->Remove();
    chest->Remove();
    // The second Remove must not add another effect; the one from the first is the second child.
    ASSERT_EQ(chest->GetTransform().ChildCount(), 2);
    const engine::Ref<engine::Transform> puff = chest->GetTransform().Child(1);
    // Noted now, because the effect hangs under a chest that is about to shrink.
    const engine::Vec3 scale = puff->LocalScale();

    // Ends on either event, and the next check tells that it was the chest going and not the offer
    // returning.
    EXPECT_TRUE(game.RunUntil([&] { return !chest || popup->_pIsShowing(); }, 3));
    EXPECT_FALSE(chest);
    game.Run(0.2f);
    // The effect must outlive its chest, switched off and at its old scale, to be used again.
    ASSERT_TRUE(puff);
    EXPECT_FALSE(puff->Owner().IsActive());
    EXPECT_THAT(puff->LocalScale(), test::Near(scale));
}

TEST(Shop, BuysWholeLotsFromThePlayerWhoStaysAndStopsWhenTheyLeave) {
    test::Game game({.metal = 11});
    game.RunUntilInControl();
    game.Spawn(R"(
        position: [-2, 0, 0]
        components:
          BoxCollider: {size: 2, isTrigger: true}
          SimpleShop: {shopSignBubble: Sign, collectionPointTransform: ., resourceExchangeType: METAL, resourcePerExchange: 2}
        children:
          - name: Sign
            components: {CanvasGroup: {}, Image: {}, Text: {}, SpeechBubble: {srcImg: ., srcText: ., destText: .}})");
    const auto metal = [] { return ResourceManager::Count(EResourceType::METAL); };

    game.PlacePlayer({-2, 0, 0});
    // A lot of 2 is bought between 0.9 and 1.2 seconds of standing there, taking the metal from 11
    // to 9.
    game.Run(0.9f);
    EXPECT_EQ(metal(), 11);
    game.Run(0.3f);
    EXPECT_EQ(metal(), 9);
    game.PlacePlayer({2, 0, 0});
    game.Run(2);
    EXPECT_EQ(metal(), 9);

    game.PlacePlayer({-2, 0, 0});
    game.Run(5);
    // Four more lots take 9 down to 1, which is less than a lot and stays. Five lots at 3 coins
    // each make 15.
    EXPECT_EQ(metal(), 1);
    EXPECT_EQ(CurrencyManager::_pCoins(), 5 * 3);
}

}  // namespace
