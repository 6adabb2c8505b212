/*
 * Starts games from chosen save values, often in the middle of the tutorial or at a stage that
 * does not exist, and checks where the player ends up. Each game first runs until the player is in
 * control; then the tests walk, sail or tap and read the result from the static state of the game
 * manager and the tutorial controller. What is for sale, where the hint arrow stands and whether
 * the raft may move tell which step is active. The last test leaves the tutorial aside and checks
 * the direction arrow against a marker of its own.
 */
#include "characters/character_base.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "game/world/safe_haven.h"
#include "raft/tiles/tile.h"
#include "ui/popups/home/screen_overlay_leave_home_safe_area.h"
#include "ui/popups/voyage/screen_overlay_safe_haven_choice.h"
#include "ui/popups/voyage/screen_overlay_stop_hooking.h"
#include "ui/screen_checks.h"
#include "ui/tutorial/direction_arrow.h"
#include "ui/tutorial/ftue_controller.h"

namespace {

using engine::Ref;
using engine::Vec3;
using test::Near;
using Hint = FtueController::EFtueStageType;

/// None while it is hidden.
Ref<engine::SceneObject> HintArrow() {
    return engine::FindByName("TutorialArrow");
}

Vec3 TilePosition(std::string_view id) {
    return GameManager::GetTileById(id)->GetTransform().Position();
}

// Pushes the stick left until a character is in the wheel, for at most 3 seconds, then waits up to
// 90 for the haven. The finger is lifted even if the wheel was missed, so the stick is not left
// held. False means that one of the two waits ran out.
bool SailToNextHaven(test::Game& game) {
    game.finger.Push({-1, 0});
    const bool isInWheel = game.RunUntil(FtueController::AnyCharacterInWheel, 3);
    game.finger.Release();
    return isInWheel &&
           game.RunUntil([] { return GameManager::_pGameState() == GameManager::EGameState::SAFE_HAVEN; }, 90);
}

TEST(Tutorial, AnUnknownStageStartsOverWithOnlyTheWheelForSale) {
    test::Game game({.stage = 0, .tutorialStage = 3, .homeTutorialStage = 0});
    game.RunUntilInControl();
    const Ref<Tile> wheel = GameManager::GetTileById("0_STARTWHEEL");
    const auto forSale = [] {
        return std::ranges::count_if(GameManager::_pTiles(), [](auto tile) { return !tile->_pIsPurchasingDisabled(); });
    };
    EXPECT_FALSE(wheel->_pIsUnlocked());
    EXPECT_EQ(wheel->_pRuntimeResourceRequirements()->at(0)._amount, 4);
    // Nothing is for sale at the start. Only after the four walks below, and up to 3 seconds more,
    // is the arrow out and exactly one tile on offer.
    EXPECT_EQ(forSale(), 0);

    for (const engine::Vec2& corner : {engine::Vec2(-1, 1), {1, 0}, {0, -1}, {-1, 0}}) game.Walk(corner, 0.8f);
    ASSERT_TRUE(game.RunUntil([] { return static_cast<bool>(HintArrow()); }, 3));
    EXPECT_EQ(forSale(), 1);

    game.Walk({-1, 0.5f}, 2);
    EXPECT_TRUE(wheel->_pIsUnlocked());
    EXPECT_EQ(FtueController::GetFtueStage(), 2);
}

/// A stage no script has, as a damaged save may hold.
class TutorialFromDamagedStage : public testing::TestWithParam<int> {};
// Test names may not hold a minus sign, so the value is spelt out: -7 becomes Minus7 and 1000
// becomes Stage1000.
INSTANTIATE_TEST_SUITE_P(, TutorialFromDamagedStage, testing::Values(1000, 0, -7), [](const auto& each) {
    return fmt::format("{}{}", each.param < 0 ? "Minus" : "Stage", std::abs(each.param));
});

TEST_P(TutorialFromDamagedStage, StartsOverWithTheFirstHaven) {
    test::Game game({.stage = 0, .tutorialStage = GetParam(), .homeTutorialStage = GetParam()});
    game.RunUntilInControl();
    // The two tutorials count differently: this one starts over at 1, the home one at 0. A saved 0
    // is therefore out of range here, though it is the home tutorial's first stage.
    EXPECT_EQ(FtueController::GetFtueStage(), 1);
    EXPECT_EQ(FtueController::GetSafeAreaFtueStage(), 0);
    EXPECT_TRUE(GameManager::_pCurrentSafeHaven());
    EXPECT_EQ(GameManager::_pSafeHavenFtueIndex(), 0);
    EXPECT_TRUE(GameManager::GetTileById("1_CLAW")->_pIsPurchasingDisabled());
    EXPECT_THAT(game.TakeErrors(), testing::Contains(testing::HasSubstr("\"fc_stage\" is out of range")));
}

TEST(Tutorial, ARestartBeforeTheSurvivorHasLandedGoesBackToTheRescue) {
    test::Game game({.stage = 0, .tutorialStage = 6, .homeTutorialStage = 0});
    game.RunUntilInControl();
    // With no helper aboard, stage 6 leaves the raft free, as it must sail to the rescue. The next
    // test starts the same stage with one helper and finds the raft held.
    EXPECT_FALSE(Raft::_pIsMovementBlocked());

    ASSERT_TRUE(SailToNextHaven(game));
    game.Run(2);
    game.PlacePlayer({0, 0, 0});
    game.Walk({0, 1}, 1);
    // Lets the popup spring up before its button is tapped.
    game.Run(test::SETTLE_SECONDS);
    ASSERT_TRUE(game.finger.Tap(ScreenOverlaySafeHavenChoice::_pInstance(), "OnBtnSave"));

    // Time for the survivor to come aboard. After that the raft is held, and the arrow stands over
    // the wheel.
    game.Run(4);
    EXPECT_EQ(GameManager::_pHelpersOnRaft().size(), 1u);
    EXPECT_TRUE(Raft::_pIsMovementBlocked());
    EXPECT_THAT(HintArrow()->GetTransform().Position(), Near(TilePosition("0_STARTWHEEL") + Vec3(0, 8, 2)));
}

TEST(Tutorial, ARestartWithTheSurvivorAboardWaitsForTheAssignment) {
    test::Game game({.stage = 0, .helpers = 1, .tutorialStage = 6, .homeTutorialStage = 0});
    game.RunUntilInControl();
    game.Run(3);
    EXPECT_TRUE(Raft::_pIsMovementBlocked());
    EXPECT_TRUE(HintArrow());
}

TEST(Tutorial, AtTheBeaconStepAClawLostWithTheRecordIsForSaleAgain) {
    // Stage 7 with no saved tiles, as after a record that could not be read.
    test::Game game({.stage = 0, .wood = 9, .helpers = 1, .tutorialStage = 7, .homeTutorialStage = 0});
    game.RunUntilInControl();
    game.Run(1);
    const Ref<Tile> claw = GameManager::GetTileById("1_CLAW");
    ASSERT_TRUE(claw);
    EXPECT_FALSE(claw->_pIsUnlocked());
    // Locked but not disabled means that the claw can be bought. It is on offer together with
    // RAFT_SOS, so neither has to wait for the other.
    EXPECT_FALSE(claw->_pIsPurchasingDisabled());
    EXPECT_FALSE(GameManager::GetTileById("RAFT_SOS")->_pIsPurchasingDisabled());
}

TEST(Tutorial, TheThirdLevelsHintsCanBeClearedAndStartedOver) {
    // Stages count from 0, so this is the third level.
    test::Game game({.stage = 2});
    game.RunUntilInControl();
    EXPECT_TRUE(FtueController::_pIsFtueActive());
    EXPECT_EQ(FtueController::_pFtueStageType(), Hint::WHEEL);
    EXPECT_TRUE(HintArrow());

    // If the reminder left the first run going, the clear would stop only the second.
    FtueController::GetBackOnWheelReminder();
    game.Step();
    EXPECT_TRUE(HintArrow());
    FtueController::ClearStage();
    game.Step();
    EXPECT_FALSE(HintArrow());
    // Cleared hints have to stay away even when the wheel is manned again and a haven is reached.
    ASSERT_TRUE(SailToNextHaven(game));
    game.Step(5);
    EXPECT_EQ(FtueController::_pFtueStageType(), Hint::NONE);
}

TEST(HomeTutorial, ARestartAtTheFirstStepsLetsThePlayerWalk) {
    test::Game game({.stage = 0, .atHome = true, .survivorsAtHome = 1, .homeTutorialStage = 0});
    game.RunUntilInControl();
    const auto lesson = ScreenOverlayStopHooking::_pInstance();
    ASSERT_TRUE(game.RunUntil([&] { return lesson->_pIsShowing(); }, 10));
    // The lesson is showing, but its button cannot be tapped yet, so walking is the way on.
    EXPECT_FALSE(game.finger.Tap(lesson, "OnBtnStopHook"));

    // A tenth of a second is too short to count as walking; the half second after it completes the
    // step.
    game.Walk({0, 1}, 0.1f);
    EXPECT_EQ(FtueController::GetSafeAreaFtueStage(), 0);
    game.Walk({0, 1}, 0.5f);
    EXPECT_EQ(FtueController::GetSafeAreaFtueStage(), 1);
    EXPECT_FALSE(lesson->_pIsShowing());

    // It is too early to leave.
    game.PlacePlayer({7, 0, -21});
    game.Run(1);
    EXPECT_FALSE(ScreenOverlayLeaveHomeSafeArea::_pInstance()->_pIsShowing());
}

TEST(DirectionArrow, StandsBetweenThePlayerAndAFarTargetAndHidesAtANearOne) {
    test::Game game;
    game.RunUntilInControl();
    const Ref<DirectionArrow> arrow = GameManager::GetDirectionArrow();
    const Vec3 player = GameManager::_pPlayer()->_pPosition();
    engine::Transform& marker = game.Spawn("name: Marker").GetTransform();

    // The marker is 10 away and 4 up. The arrow is expected 3 from the player, at the player's own
    // height and pointing level, so the marker's height plays no part.
    marker.SetPosition(player + Vec3(10, 4, 0));
    arrow->SetTarget(marker);
    game.Step(10);
    EXPECT_TRUE(arrow->Owner().IsActive());
    EXPECT_THAT(arrow->GetTransform().Position(), Near(player + Vec3(3, 0, 0), 0.01f));
    EXPECT_THAT(arrow->GetTransform().Forward(), Near(engine::RIGHT, 0.01f));

    // At 5 away the arrow hides, while at 10 it showed, so the limit lies between the two.
    marker.SetPosition(player + Vec3(5, 4, 0));
    game.Step();
    EXPECT_FALSE(arrow->Owner().IsActive());
}

}  // namespace
