/*
 * Checks what is drawn over play: arrows and help bubbles, hints, stock slots, flying coin icons,
 * the goal and level bars, the fade to black and the notice about saving. The layout tests open
 * everything that could collide, go through several screen shapes and compare rectangles in
 * pixels. The icon tests follow coins from the call that grants them to the moment they count. The
 * notice tests make saves fail with a FullDisk that lasts for its scope, and set off a save by
 * taking the focus away and giving it back. Screen size is shared state, so tests that change it
 * put the default back at their end.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "audio/sound/audio_helper.h"
#include "characters/helper/helper.h"
#include "characters/player/player.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/ui_rect.h"
#include "engine/canvas/world_canvas_walk.h"
#include "engine/render/camera.h"
#include "engine/render/display/display.h"
#include "engine/render/display/screen.h"
#include "engine/system/files.h"
#include "engine/system/preferences.h"
#include "framework/singleton.h"
#include "game/game_manager.h"
#include "raft/economy/currency_manager.h"
#include "raft/economy/resource_manager.h"
#include "raft/tiles/tile_locked.h"
#include "storage/save_words.h"
#include "support/full_disk.h"
#include "ui/framework/screen_facade.h"
#include "ui/hud/save_notice.h"
#include "ui/hud/screen_game.h"
#include "ui/hud/screen_overlay_fade_to_black.h"
#include "ui/hud/screen_overlay_goals_progress_bar.h"
#include "ui/hud/screen_overlay_level_bar.h"
#include "ui/hud/ui_from_to_mover.h"
#include "ui/popups/offers/screen_overlay_extra_helpers_rv.h"
#include "ui/popups/offers/screen_overlay_zombie_hoarde_rv.h"
#include "ui/popups/voyage/screen_overlay_start_hooking.h"
#include "ui/popups/voyage/screen_overlay_stop_hooking.h"
#include "ui/screen_checks.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using test::Near;
using test::TextsOn;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using enum GlobalDefines::EResourceType;

// Counts the movers present in the scene, which takes in icons that are still bursting or waiting
// to start as well as those on their way.
int IconsInFlight() {
    return static_cast<int>(engine::FindAllInScene<UIFromToMover>().size());
}

TEST(Hud, APointOffScreenIsPulledToTheBorder) {
    struct Case {
        Vec2 point;
        // Distance kept from the border by a point that is pulled in. A point already on screen is
        // not moved by it: (10, 20) stays put with a buffer of 50.
        float buffer;
        Vec3 expected;
        // Degrees clockwise from straight up: -90 is left, 45 is up and to the right, 180 is down.
        // It is 0 for a point on screen.
        float angle;
        bool onScreen;
    };
    // The screen is 540x960 with its centre at (270, 480). Points are pulled along the line to the
    // centre, not clamped axis by axis: (1270, 1480) is 1000 right and 1000 up, meets the right
    // border 270 from the centre, and so ends at (540, 750) and not in the corner. A point exactly
    // on the border, such as (0, 480), already counts as off screen.
    const Case cases[] = {
        {{10, 20}, 50, {10, 20, 0}, 0, true},       {{0, 480}, 0, {0, 480, 0}, -90, false},
        {{270, 5000}, 30, {270, 930, 0}, 0, false}, {{1270, 1480}, 0, {540, 750, 0}, 45, false},
        {{270, -100}, 0, {270, 0, 0}, 180, false},
    };
    for (const Case& each : cases) {
        float angle = 0;
        // Starts as false, so the case that expects true passes only if the function really writes
        // its result.
        bool onScreen = false;
        EXPECT_THAT(ScreenGame::ScreenPointEdgeClamp(each.point, each.buffer, angle, onScreen),
                    Near(each.expected, 0.01f));
        EXPECT_NEAR(angle, each.angle, 0.01f);
        EXPECT_EQ(onScreen, each.onScreen);
    }
}

TEST(Hud, AnArrowPointsAtAHelperWhoCallsFromOffScreen) {
    test::Game game({.helpers = 1});
    game.RunUntilInControl();
    const auto helper = GameManager::_pHelpersOnRaft().at(0).As<Helper>();
    const auto arrow = ScreenGame::_pInstance()->GetTransform().Find("Safe/Content/Arrows/A");
    const engine::Transform& camera = GameManager::_pMainCamera()->GetTransform();
    // Updates the indicators directly after placing the helper, with no frame in between in which
    // the helper or the camera could move.
    const auto callFrom = [&](Vec3 place) {
        helper->ToggleHelpActive(true);
        helper->GetTransform().SetPosition(place);
        ScreenGame::_pInstance()->UpdateHelperIndicators();
    };

    callFrom(GameManager::_pPlayer()->_pPosition());
    EXPECT_FALSE(arrow->Owner().IsActive());

    // Behind the camera, where a plain projection would mirror it to the left.
    callFrom(camera.Position() - camera.Forward() * 5.0f + camera.Right() * 20.0f);
    EXPECT_TRUE(arrow->Owner().IsActive());
    // On the 540 pixels of width this is the right-hand side, and the arrow's own up axis must
    // point right as well, so both place and rotation are covered.
    EXPECT_GT(arrow->Position().x, 450);
    EXPECT_THAT(arrow->Up(), Near(engine::RIGHT, 0.02f));

    helper->ToggleHelpActive(false);
    ScreenGame::_pInstance()->UpdateHelperIndicators();
    EXPECT_FALSE(arrow->Owner().IsActive());
}

TEST(Hud, AHelpBubbleHeldAtTheEdgeKeepsOffTheCountersTheGoalAndTheArrow) {
    // Null when the variable is not set, in which case the test runs the same checks but saves no
    // pictures.
    const char* folder = std::getenv("DRIFTDECK_SCREENSHOTS");
    engine::Display display;
    test::Game game({.helpers = 1});
    game.RunUntilInControl();
    for (const glm::ivec2& size : {glm::ivec2(540, 960), glm::ivec2(540, 1260), glm::ivec2(900, 700)}) {
        engine::screen::SetSize(size);
        const auto helper = GameManager::_pHelpersOnRaft().at(0).As<Helper>();
        const engine::Canvas& bubble = *helper->GetTransform().Find("Help")->Owner().GetComponent<engine::Canvas>();
        const engine::Camera& camera = *GameManager::_pMainCamera();
        const Vec3 player = GameManager::_pPlayer()->_pPosition();
        // Far ahead and to the right, and far ahead: off the screen's top right corner, and off its top.
        for (const Vec3& away : {Vec3(12, 0, 30), Vec3(0, 0, 40)}) {
            helper->ToggleHelpActive(true);
            helper->GetTransform().SetPosition(player + away);
            // Gives the bubble time to appear and to be moved in from the edge before its
            // rectangle is read.
            game.Run(0.5f);
            const auto rect = engine::DrawnScreenRect(bubble, camera);
            const std::string where = fmt::format("{}x{}, {} ahead", size.x, size.y, away.z);
            ASSERT_TRUE(rect) << where;
            // The rectangles that the HUD asks others to stay clear of. The minimum count below
            // matters, because with an empty list the overlap loop would pass without checking
            // anything.
            const std::vector<engine::Rect> hud = engine::KeptClearOnScreen();
            // The counters, the goal and the helper's arrow.
            EXPECT_GE(hud.size(), 8u) << where;
            for (const engine::Rect& part : hud) EXPECT_FALSE(rect->Overlaps(part)) << where;
            if (folder) {
                const std::string name = fmt::format("{}/help_bubble_{}x{}_{}.png", folder, size.x, size.y, away.z);
                EXPECT_TRUE(display.Capture().SavePng(name));
            }
        }
    }
    engine::screen::SetSize(engine::screen::DEFAULT_SIZE);
}

TEST(Hud, TheHooksHintKeepsOffThePriceCardsTheCountersTheGoalAndTheOffers) {
    test::Game game({.raft = 3, .wood = 8});
    game.RunUntilInControl();
    game.Walk({0, 1}, 1);
    game.Run(1);
    // Starting to hook is what brings up the lesson with the hint, so this tap has to come before
    // the hint is looked at.
    ASSERT_TRUE(game.finger.Tap(ScreenOverlayStartHooking::_pInstance(), "OnBtnHook"));
    const auto helpers = ScreenOverlayExtraHelpersRV::_pInstance();
    const auto horde = ScreenOverlayZombieHoardeRV::_pInstance();
    // Both offers are opened by hand, so that the sides of the screen are taken while the hint
    // looks for room.
    helpers->Open();
    horde->Open();
    const auto lesson = ScreenOverlayStopHooking::_pInstance();
    const auto& hint = *lesson->GetTransform().Find("Safe/Hooking/Lesson/Hint")->GetComponent<engine::UiRect>();
    for (const glm::ivec2& size : {glm::ivec2(540, 960), glm::ivec2(540, 1260), glm::ivec2(900, 700)}) {
        engine::screen::SetSize(size);
        game.Run(1);
        const std::string where = fmt::format("{}x{}", size.x, size.y);
        ASSERT_TRUE(lesson->_pIsShowing() && hint.Owner().IsActive()) << where;
        const engine::Rect plate = hint.WorldRect();
        const engine::Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
        EXPECT_TRUE(screen.Contains(plate.Min()) && screen.Contains(plate.Max())) << where;

        std::vector<engine::Rect> cards;
        for (const auto& tile : engine::FindAllInScene<TileLocked>()) {
            // A locked tile whose card is not being shown takes up no room, so it is no obstacle
            // for the hint.
            if (!tile->IsLockedVisualVisible()) continue;
            for (const auto& card : tile->GetComponentsInChildren<engine::Canvas>()) {
                // A canvas may have no rectangle on screen at all; those are left out.
                if (const auto rect = engine::DrawnScreenRect(*card, *GameManager::_pMainCamera()))
                    cards.push_back(*rect);
            }
        }
        // Guards the loop below against passing for want of cards.
        EXPECT_GE(cards.size(), 3u) << where;
        for (const engine::Rect& card : cards) EXPECT_FALSE(plate.Overlaps(card)) << where;
        for (const engine::Rect& part : engine::KeptClearOnScreen()) EXPECT_FALSE(plate.Overlaps(part)) << where;
        for (const engine::Ref<CountdownOffer>& offer :
             {engine::Ref<CountdownOffer>(helpers), engine::Ref<CountdownOffer>(horde)}) {
            ASSERT_TRUE(offer->_pIsShowing()) << where;
            for (const auto& part :
                 offer->GetTransform().Find("Safe/Side")->GetComponentsInChildren<engine::UiRect>()) {
                // Hidden parts keep a rectangle too, but nobody sees them, so an overlap with them
                // does not count.
                if (part->Owner().IsActive())
                    EXPECT_FALSE(plate.Overlaps(part->WorldRect())) << where << ", " << part->Owner().Name();
            }
        }
    }
    engine::screen::SetSize(engine::screen::DEFAULT_SIZE);
}

TEST(Hud, ASlotComesWithTheFirstIconAndGoesWithTheLastUnit) {
    test::Game game({.wood = 2});
    game.RunUntilInControl();
    const auto hud = ScreenGame::_pInstance();
    const auto stock = hud->GetTransform().Find("Safe/Content/Stock");
    // A resource that is not in stock has no slot, and its position is reported as the zero
    // vector.
    EXPECT_EQ(hud->GetSlotPosition(ROPE), Vec3());

    ResourceManager::AddResource(ROPE, 3, GameManager::_pPlayer()->_pPosition());
    // Read before a frame has passed: the slot must exist as soon as the icons set out, since they
    // need a place to fly to. It shows 0 until they land, then 3.
    const Vec3 landing = hud->GetSlotPosition(ROPE);
    EXPECT_GT(landing.x, hud->GetSlotPosition(WOOD).x + 100);
    EXPECT_THAT(TextsOn(stock), ElementsAre("2", "0"));
    game.Run(1);
    // The slot must not shift while the icons are on their way, or they would land beside it.
    EXPECT_THAT(hud->GetSlotPosition(ROPE), Near(landing));
    EXPECT_THAT(TextsOn(stock), ElementsAre("2", "3"));

    // Spends the last 2 wood. The slot goes within the call, without waiting for a frame, and only
    // the rope's count is left.
    ResourceManager::TryGetResource(WOOD, 2);
    EXPECT_THAT(TextsOn(stock), ElementsAre("3"));
}

TEST(FlyingIcons, CoinsThatFindNoFreeIconAreStillPaid) {
    test::Game game;
    game.RunUntilInControl();
    const auto pool = ScreenLayerEffects::_pInstance()->GetTransform().Find("CoinIcons")->GetComponent<PrefabPool>();
    // Five more coins than there are icons. The pool is used up first, so the last five are paid
    // on the spot, and the rest count when their icons land.
    const int coins = pool->_pPoolSize() + 5;

    for (int i = 0; i < coins; ++i) CurrencyManager::AddCoinUI({100, 100, 0}, 1);
    EXPECT_EQ(CurrencyManager::_pCoins(), 5);
    game.Run(1);
    EXPECT_EQ(CurrencyManager::_pCoins(), coins);
    // Each icon has to go back to the pool after landing, or later coins would run out of icons.
    EXPECT_EQ(pool->_pActiveCount(), 0);
}

TEST(FlyingIcons, HidingTheHudPaysEachIconOnceAndHoldsBackNewOnes) {
    test::Game game;
    game.RunUntilInControl();
    const auto screens = Facades<ScreenFacade>::Instance();
    // One in flight, one in its burst and one that has yet to start.
    for (const float wait : {0.25f, 0.1f, 0.0f}) {
        // The waits add up: by the end of the loop the first icon is 0.35 seconds old, the second
        // 0.1 and the third is brand new.
        CurrencyManager::AddCoin({}, 1);
        game.Run(wait);
    }
    ASSERT_EQ(IconsInFlight(), 3);

    screens->ShowNoScreen(false, false);
    // Hiding pays all three at once, whatever stage they are in. The same total two seconds later
    // shows that none is paid a second time.
    EXPECT_EQ(CurrencyManager::_pCoins(), 3);
    // Granted while the HUD is hidden, these coins are neither paid nor lost: they wait for it to
    // return.
    CurrencyManager::AddCoin({}, 10);
    game.Run(2);
    EXPECT_EQ(CurrencyManager::_pCoins(), 3);

    screens->ShowScreen(ScreenGame::_pInstance(), false, false);
    game.Step(2);
    // The ten coins held back come as a single icon, which brings the total from 3 to 13 when it
    // lands.
    EXPECT_EQ(IconsInFlight(), 1);
    game.Run(1);
    EXPECT_EQ(CurrencyManager::_pCoins(), 13);
}

TEST(GoalsBar, ProgressIsClampedAndItsSoundNeverOverlaps) {
    test::Game game;
    game.RunUntilInControl();
    game.Run(2);
    const auto bar = ScreenOverlayGoalsProgressBar::_pInstance();
    // Played just to learn which clip to look for. The second of waiting further down lets this
    // copy end, so that it is not counted as the bar's.
    const SoundHandle sample = AudioHelper::PlaySfx("COIN_SPEND");
    const auto clip = sample->Clip();
    const auto copiesPlaying = [&] {
        // Searches all sources in the scene by clip, so a copy is found whichever source it plays
        // on.
        return std::ranges::count_if(engine::FindAllInScene<engine::AudioSource>(),
                                     [&](const auto& source) { return source->IsPlaying() && source->Clip() == clip; });
    };
    game.Run(1);

    // Two changes with no frame in between must leave one copy playing, not two.
    bar->SetProgress(1, 10);
    bar->SetProgress(2, 10);
    EXPECT_EQ(copiesPlaying(), 1);

    // Long sounds take over the source that the bar had.
    game.Run(1);
    for (int i = 0; i < 8; ++i) AudioHelper::PlaySfx("RAFT_MOVE");
    // The bar has to start its sound again here although its former source is now busy with
    // another clip.
    bar->SetProgress(3, 10);
    EXPECT_EQ(copiesPlaying(), 1);

    // Progress beyond the total shows as the total, 12 of 10 as "10 / 10". A total of 0 gives no
    // fraction, and the bar shows its other text instead.
    bar->SetProgress(12, 10);
    EXPECT_THAT(TextsOn(bar), Contains("10 / 10"));
    bar->SetProgress(0, 0);
    EXPECT_THAT(TextsOn(bar), Contains("FIX SOS BEACON"));
}

TEST(LevelBar, ShowsOnlyOnTheTownHallTile) {
    test::Game game({.atHome = true, .survivorsAtHome = 5});
    game.RunUntilInControl();
    const auto bar = ScreenOverlayLevelBar::_pInstance();
    game.PlacePlayer({0, 0, -14});
    game.Walk({0, 1}, 0.8f);
    game.Run(test::SETTLE_SECONDS);
    ASSERT_TRUE(bar->_pIsShowing());
    EXPECT_THAT(TextsOn(bar), testing::IsSupersetOf({"2", "3"}));
    // Fixes the survivors counted so far but leaves the number after the slash open.
    EXPECT_THAT(TextsOn(bar), Contains(testing::StartsWith("5 / ")));

    game.Walk({0, -1}, 1);
    EXPECT_FALSE(bar->_pIsShowing());
}

TEST(LevelBar, AtTheTopLevelItLeavesTheStickAndNoHandlerBehind) {
    test::Game game({.atHome = true, .survivorsAtHome = 500});
    game.RunUntilInControl();
    // Taken before the bar opens, so that a handler which the bar adds and does not remove shows
    // up as a difference at the end.
    const int handlers = Player::_OnTileChanged.Count();

    ScreenOverlayLevelBar::_pInstance()->Open();
    game.Run(test::SETTLE_SECONDS);
    EXPECT_FALSE(ScreenOverlayLevelBar::_pInstance()->_pIsShowing());
    EXPECT_EQ(test::StickAlpha(), 1);
    EXPECT_EQ(Player::_OnTileChanged.Count(), handlers);
}

TEST(FadeToBlack, TheLatestFadeWins) {
    test::Game game;
    game.RunUntilInControl();
    const auto fade = ScreenOverlayFadeToBlack::_pInstance();

    fade->FadeIn();
    game.Run(0.5f);
    // Comes while the fade in is still under way. Two seconds later the older fade must not have
    // finished on top of the newer one, so the screen stays fully black: here FadeOut covers the
    // picture and FadeIn clears it.
    fade->FadeOut();
    game.Run(2);
    EXPECT_TRUE(fade->_pIsShowing());
    EXPECT_EQ(fade->_pAlpha(), 1);

    // Bringing the content back also lifts the black, without a call to the fade itself.
    ScreenGame::_pInstance()->ToggleContent(true);
    game.Run(1.1f);
    EXPECT_FALSE(fade->_pIsShowing());
}

TEST(SaveNotice, ShowsAtEachFailedSaveOverPlayAndLoadsAndGoesOnceASaveGoesThrough) {
    test::Game game;
    game.RunUntilInControl();
    const auto notice = engine::FindInScene<SaveNotice>()->GetTransform().Find("Notice");
    const auto centre = [&] {
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
        const auto corners = notice->GetComponent<engine::UiRect>()->WorldCorners();
        return Vec2(corners[0] + corners[2]) / 2.0f;
    };
    EXPECT_FALSE(notice->Owner().IsActive());

    {
        test::FullDisk full;
        // Losing the focus triggers the save, which fails while the disk counts as full; regaining
        // it lets play go on.
        game->SetFocus(false);
        game->SetFocus(true);
        game.Run(test::SETTLE_SECONDS);
        EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Cannot save"))) << "once for all the save's groups";
        ASSERT_TRUE(notice->Owner().IsActive());
        EXPECT_THAT(TextsOn(notice), ElementsAre(save_words::Notice(engine::preferences::Saves())));
        EXPECT_THAT(TextsOn(notice),
                    ElementsAre(AllOf(HasSubstr("not being saved"), HasSubstr(test::DataFolder().string()),
                                      HasSubstr("without that limit (ulimit -f); the game keeps trying."))));
        EXPECT_EQ(notice->GetComponent<engine::CanvasGroup>()->Alpha(), 1);
        // Asks what a finger at the notice's centre would hit. It must belong to the stick, which
        // shows that the notice itself takes no touches.
        const auto touched = engine::EventSystem::ObjectAt(centre());
        EXPECT_TRUE(touched && touched->GetTransform().IsUnder(JoystickFader::_pInstance()->GetTransform()))
            << "the stick works through the notice";

        // The level change saves again and fails for the same reason, so it must log nothing new.
        // The notice was looked up before the reload and is checked after it, so it has to outlive
        // the level.
        GameManager::ReloadCurrentLevel();
        game.RunUntilInControl();
        EXPECT_THAT(game.TakeErrors(), testing::IsEmpty()) << "the level change tried again, and failed as before";
        EXPECT_TRUE(notice->Owner().IsActive());
    }

    // The full disk ended with the block above, so this save goes through and takes the notice
    // away.
    game->SetFocus(false);
    game->SetFocus(true);
    game.Run(test::SETTLE_SECONDS);
    EXPECT_FALSE(notice->Owner().IsActive());
}

TEST(SaveNotice, SaysTheNewCauseWhenTheFailureChangesAndTheSameWordsWhileItDoesNot) {
    test::Game game;
    game.RunUntilInControl();
    const auto notice = engine::FindInScene<SaveNotice>()->GetTransform().Find("Notice");
    const auto save = [&] {
        game->SetFocus(false);
        game->SetFocus(true);
        game.Run(test::SETTLE_SECONDS);
    };
    {
        test::FullDisk full;
        save();
        EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Cannot save")));
        EXPECT_THAT(TextsOn(notice), ElementsAre(HasSubstr("reached the file-size limit")));
        // Fails a second time for the same reason, after which the wording must still match the
        // current save state.
        save();
        EXPECT_THAT(TextsOn(notice), ElementsAre(save_words::Notice(engine::preferences::Saves())));

        // Another copy of the game started meanwhile and holds the folder.
        std::filesystem::remove_all(test::DataFolder());
        // With the folder deleted and made anew, a lock taken on the old one stays with the
        // deleted folder and does not stop the test from locking this one.
        std::filesystem::create_directory(test::DataFolder());
        const int meanwhile = open(test::DataFolder().c_str(), O_RDONLY | O_DIRECTORY);
        // An flock lock belongs to the opened descriptor, not to the process, so this one blocks
        // other descriptors in the same process too. That lets the test pose as another copy of
        // the game.
        ASSERT_EQ(flock(meanwhile, LOCK_EX), 0);
        save();
        // Closing the only descriptor also releases the lock, so it must come after the save that
        // is meant to run into it.
        close(meanwhile);
        EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("locked by another process")));
        EXPECT_THAT(TextsOn(notice),
                    ElementsAre(AllOf(HasSubstr("another copy of the game uses"), Not(HasSubstr("file-size limit")))));
    }
    // Now neither the limit nor the lock is in the way, but the folder is gone, so the save also
    // has to manage without finding it there.
    std::filesystem::remove_all(test::DataFolder());
    save();
    EXPECT_FALSE(notice->Owner().IsActive());
}

/// The box around what a part of a screen shows, in pixels.
engine::Rect ShownRect(const engine::Transform& part) {
    engine::Rect box = part.GetComponent<engine::UiRect>()->WorldRect();
    for (const auto& rect : part.Owner().GetComponentsInChildren<engine::UiRect>()) {
        // Hidden parts are left out, as they would make the box larger than what the player sees.
        // The part's own rectangle is always included, since the box starts from it.
        if (!rect->Owner().IsActive()) continue;
        const engine::Rect each = rect->WorldRect();
        const Vec2 low = glm::min(box.Min(), each.Min()), high = glm::max(box.Max(), each.Max());
        // A rectangle is stored as corner and size, so the union is formed from corners and turned
        // back: 10 to 30 joined with 25 to 50 starts at 10 and is 40 wide.
        box = {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    return box;
}

TEST(Hud, AHelpBubbleKeepsOffTheOffersAtTheSides) {
    test::Game game({.helpers = 1});
    game.RunUntilInControl();
    const auto helpers = ScreenOverlayExtraHelpersRV::_pInstance();
    const auto horde = ScreenOverlayZombieHoardeRV::_pInstance();
    helpers->Open();
    horde->Open();
    const auto helper = GameManager::_pHelpersOnRaft().at(0).As<Helper>();
    const engine::Canvas& bubble = *helper->GetTransform().Find("Help")->Owner().GetComponent<engine::Canvas>();
    const engine::Camera& camera = *GameManager::_pMainCamera();
    for (const glm::ivec2& size : {glm::ivec2(540, 960), glm::ivec2(540, 1260), glm::ivec2(900, 700)}) {
        engine::screen::SetSize(size);
        game.Run(test::SETTLE_SECONDS);
        for (const engine::Ref<CountdownOffer>& offer :
             {engine::Ref<CountdownOffer>(helpers), engine::Ref<CountdownOffer>(horde)}) {
            const engine::Rect side = ShownRect(*offer->GetTransform().Find("Safe/Side"));
            // The helper stands where the foot of the offer lies on the deck, so that its call rises over the offer.
            const engine::Ray ray = camera.ScreenRay({side.Center().x, side.y});
            const float deck = GameManager::_pPlayer()->_pPosition().y;
            // Solves for the distance at which the ray is at deck height. From a height of 20 with
            // the deck at 0 and a slope of -0.5, that is (0 - 20) / -0.5 = 40 along the ray. The
            // ray must not run level, or this would divide by zero.
            helper->GetTransform().SetPosition(ray.At((deck - ray.origin.y) / ray.direction.y));
            helper->ToggleHelpActive(true);
            game.Run(test::SETTLE_SECONDS);
            const auto rect = engine::DrawnScreenRect(bubble, camera);
            const std::string where = fmt::format("{} at {}x{}", offer->Owner().Name(), size.x, size.y);
            ASSERT_TRUE(offer->_pIsShowing() && rect) << where;
            EXPECT_FALSE(rect->Overlaps(side)) << where;
        }
    }
    engine::screen::SetSize(engine::screen::DEFAULT_SIZE);
}

TEST(SaveNotice, CoversNeitherTheOffersNorTheTopOfTheHudAndLetsTheirTapsThroughAtEveryShapeOfScreen) {
    test::Game game;
    game.RunUntilInControl();
    const auto notice = engine::FindInScene<SaveNotice>()->GetTransform().Find("Notice");
    const auto helpers = ScreenOverlayExtraHelpersRV::_pInstance();
    const auto horde = ScreenOverlayZombieHoardeRV::_pInstance();
    const auto goals = ScreenOverlayGoalsProgressBar::_pInstance();
    // Lasts to the end of the test, so that saves keep failing and the notice stays up through all
    // the screen shapes.
    test::FullDisk full;
    game->SetFocus(false);
    game->SetFocus(true);
    helpers->Open();
    horde->Open();
    game.Run(1);
    // Clears the messages of the failed save, which are expected here and not what this test is
    // about.
    game.TakeErrors();
    ASSERT_TRUE(notice->Owner().IsActive());
    ASSERT_TRUE(goals->_pIsShowing());

    for (const glm::ivec2& size : {glm::ivec2(540, 960), glm::ivec2(540, 1260), glm::ivec2(760, 820)}) {
        engine::screen::SetSize(size);
        game.Run(test::SETTLE_SECONDS);
        const std::string shape = fmt::format("at {}x{}", size.x, size.y);
        const engine::Rect shown = ShownRect(*notice);
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(shown.Min(), Vec2(0))) &&
                    glm::all(glm::lessThanEqual(shown.Max(), Vec2(size))))
            << shape;
        EXPECT_FALSE(shown.Overlaps(ShownRect(*goals->GetTransform().Find("Safe/Goal")))) << shape;
        for (const engine::Ref<CountdownOffer>& offer :
             {engine::Ref<CountdownOffer>(helpers), engine::Ref<CountdownOffer>(horde)}) {
            EXPECT_FALSE(shown.Overlaps(ShownRect(*offer->GetTransform().Find("Safe/Side")))) << shape;
        }
        // Something else may well be hit at the centre, or nothing; only the notice and its parts
        // must not be.
        const auto touched = engine::EventSystem::ObjectAt(shown.Center());
        EXPECT_FALSE(touched && touched->GetTransform().IsUnder(*notice)) << shape << ": the notice takes no tap";
    }
    // Real taps with the notice still up, in the last shape of the loop, show that both offers can
    // be reached.
    EXPECT_TRUE(game.finger.Tap(helpers, "OnBtnShowPopup"));
    EXPECT_TRUE(game.finger.Tap(horde, "OnBtnShowPopup"));
    engine::screen::SetSize(engine::screen::DEFAULT_SIZE);
    game.Run(test::SETTLE_SECONDS);
    game.TakeErrors();
}

TEST(SaveNotice, TellsOnceTheGameIsUpThatTheSavedGameCouldNotBeReadUntilATapOrForLongEnoughToReadIt) {
    for (const bool isTapped : {true, false}) {
        // Running a game once in a process of its own leaves a set of saved files behind for the
        // next step to spoil.
        test::InNewProcess([] { test::Game game; });
        for (const auto& file : engine::files::ListFiles(test::DataFolder())) {
            // Overwrites each file in the folder, so there is no intact one left to read the game
            // from.
            engine::files::Write(file, std::string(512, 'x'));
        }
        // A fresh process has to read the spoiled files at its own start, with nothing kept in
        // memory from the first run.
        test::InNewProcess([isTapped] {
            test::Game game = test::Game::AsSaved();
            game.TakeWarnings();
            const auto notice = engine::FindInScene<SaveNotice>()->GetTransform().Find("Notice");
            ASSERT_TRUE(game.RunUntil([&] { return notice->Owner().IsActive(); }));
            EXPECT_TRUE(ScreenGame::_pInstance()->_pIsShowing()) << "not before the game is up";
            // DamagedAtStart is dereferenced here, which relies on the damage having been noticed
            // while this process started.
            EXPECT_THAT(TextsOn(notice), Contains(save_words::NewGame(*engine::preferences::DamagedAtStart())));
            game.Run(test::SETTLE_SECONDS);

            if (isTapped) {
                EXPECT_TRUE(game.finger.Tap(notice, "OnBtnDismiss"));
            } else {
                // Without a tap the notice has to last through the settling time and five more
                // seconds, and be gone after another twenty.
                game.Run(5);
                EXPECT_TRUE(notice->Owner().IsActive()) << "gone before it could be read";
                game.Run(20);
            }
            game.Run(test::SETTLE_SECONDS);
            EXPECT_FALSE(notice->Owner().IsActive());
        });
    }
}

}  // namespace
