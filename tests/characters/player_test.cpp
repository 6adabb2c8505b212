/*
 * Plays the game through Stage and checks the player: changing behaviours, walking, the wheel,
 * paying for tiles, fighting, throwing the hook and jumping between raft and haven. Input comes
 * mostly from game.finger, as a touch would, while TryStartBehaviour is called directly where a
 * test needs a change that a touch can't time exactly. Many tests break into an action halfway,
 * with a hit, a world reset or another request, because what is left over from the interrupted
 * action is what they check. Baselines are therefore read right after the interruption.
 */
#include <set>

#include "engine/canvas/text.h"
#include "engine/canvas/text/text_layout.h"
#include "engine/render/effects/outline.h"
#include "game/save_data.h"
#include "raft/economy/resource_manager.h"
#include "support/stage.h"
#include "ui/framework/ui_input_blocker.h"
#include "ui/popups/voyage/screen_overlay_start_hooking.h"
#include "ui/popups/voyage/screen_overlay_stop_hooking.h"

namespace test {
namespace {

using engine::Vec3;
using enum BehaviourBase::EBehaviour;
using EResourceType = GlobalDefines::EResourceType;

constexpr const char* CROWDED_HAVEN = "templates/havens/haven_0";

// Walks the player forward to where hooking is offered, taps the offer and makes sure that the
// hook is in use. Returns nothing because the ASSERT macros need a void function.
void StartHooking(Stage& game) {
    game.PlacePlayer({0, 0, 1});
    game.Walk({0, 1}, 0.5f);
    game.Run(1);
    ASSERT_TRUE(game.finger.Tap(ScreenOverlayStartHooking::_pInstance(), "OnBtnHook"));
    game.Run(1);
    ASSERT_EQ(game.ThePlayer().GetBehaviour(), USE_HOOK);
}

// A refused request still ends what the player is doing. From the wheel that leads back to
// walking; from walking it leads to NONE, which is why the second identical request ends
// differently.
TEST(Player, AskedForABehaviourItLacksOnlyFinishesTheCurrentOne) {
    Stage game;
    game.EnterWheel();
    // Clears what was logged so far, so that the walking before the wheel is not counted below.
    game.TakeMessages();

    EXPECT_FALSE(game.ThePlayer().TryStartBehaviour(PLAYER_RESCUE));
    EXPECT_EQ(game.ThePlayer().GetBehaviour(), PLAYER_MOVE_ON_RAFT);
    EXPECT_EQ(game.CountLogged("OnBehaviourStart :: PLAYER_MOVE_ON_RAFT"), 1);
    EXPECT_FALSE(game.TheRaft()._pIsMoving());

    EXPECT_FALSE(game.ThePlayer().TryStartBehaviour(PLAYER_RESCUE));
    EXPECT_EQ(game.ThePlayer().GetBehaviour(), NONE);
}

// Leaving the wheel starts walking by itself, and the request then starts it again. Anything that
// walking sets up must not be applied twice.
TEST(Player, WalksAtItsOwnSpeedAfterARequestThatChainedThroughWalking) {
    Stage game;
    game.EnterWheel();
    ASSERT_TRUE(game.ThePlayer().TryStartBehaviour(PLAYER_MOVE_ON_RAFT));
    game.PlacePlayer({});

    game.finger.Push({1, 0});
    game.Run(0.1f);
    const float before = game.OnRaft(game.ThePlayer()).x;
    game.Run(0.5f);
    // 5 in a run of 0.5 is a speed of 10. The short run before it lets the player get going, so
    // the start is not measured.
    EXPECT_NEAR(game.OnRaft(game.ThePlayer()).x - before, 5, 0.3f);
}

TEST(Player, LeavesTheWheelSidewaysOrWhenHit) {
    Stage game;
    game.EnterWheel();
    // Pushing forward must not loosen the player from the wheel; only then does the sideways push
    // below prove anything.
    game.Walk({0, 1}, 0.5f);
    EXPECT_EQ(game.ThePlayer().GetBehaviour(), POWERING_WHEEL);
    EXPECT_TRUE(game.TheRaft()._pIsMoving());

    game.Walk({1, 0}, 0.4f);
    EXPECT_EQ(game.ThePlayer().GetBehaviour(), PLAYER_MOVE_ON_RAFT);
    EXPECT_FALSE(game.TheRaft()._pIsMoving());

    game.EnterWheel();
    game.PutZombieAboard({-3, 0, 0});
    EXPECT_TRUE(game.RunUntilDoing(game.ThePlayer(), PLAYER_MOVE_ON_RAFT, 5));
    EXPECT_FALSE(game.TheRaft()._pIsMoving());
}

// The agent is on the mesh while walking and off at the wheel. A reset has to bring back whichever
// it was, and keep the player in place on the raft.
TEST(Player, AWorldResetLeavesItsAgentAsItFoundIt) {
    Stage game;
    game.ResetWorld();
    EXPECT_TRUE(game.ThePlayer()._pNavMeshAgent()->IsOnMesh());

    game.EnterWheel();
    game.ResetWorld();
    EXPECT_FALSE(game.ThePlayer()._pNavMeshAgent()->IsEnabled());
    EXPECT_THAT(game.OnRaft(game.ThePlayer()), Near(Stage::WHEEL, 1.5f));
}

TEST(Player, APushOutOfTheWheelThatWasOvertakenEndsNothing) {
    Stage game;
    game.EnterWheel();
    game.ThePlayer().TryStartBehaviour(EJECT_FROM_WHEEL);
    // Breaks in while the push is still under way. The run after it gives the push time to reach
    // its own end, which must not finish the hooking that replaced it.
    game.Run(0.2f);
    game.ThePlayer().TryStartBehaviour(USE_HOOK);
    game.Run(1);
    EXPECT_EQ(game.ThePlayer().GetBehaviour(), USE_HOOK);
}

TEST(Player, StopsPayingForATileWhenItStopsWalking) {
    Stage game({.wood = 30});
    game.Run(6);
    game.PlacePlayer(Stage::DECK);
    game.finger.Push({0, -1});
    ASSERT_TRUE(game.RunUntil([] { return ResourceManager::Count(EResourceType::WOOD) < 30; }));

    // The finger still pushes toward the tile, so the payment stops because the behaviour ended
    // and not because the touch did.
    game.ThePlayer().AbortCurrentBehaviour();
    const int wood = ResourceManager::Count(EResourceType::WOOD);
    game.Run(5);
    EXPECT_EQ(ResourceManager::Count(EResourceType::WOOD), wood);
    EXPECT_FALSE(game.TileAt({7, 0, -7})._pIsUnlocked());
}

TEST(Player, StopsPayingForATileOnceItFacesAnother) {
    Stage game({.wood = 60, .metal = 20});
    game.Run(6);
    // Adds up what is still to be paid for a tile over all its resources, so a payment of either
    // kind lowers it.
    const auto owed = [](Tile& tile) {
        int total = 0;
        for (const ResourceRequirement& cost : *tile._pRuntimeResourceRequirements()) total += cost._amount;
        return total;
    };
    Tile& first = game.TileAt({7, 0, -7});
    Tile& second = game.TileAt({-7, 0, -7});
    game.PlacePlayer({5, 0, -2.5f});
    game.finger.Push({0, -1});
    ASSERT_TRUE(game.RunUntil([&] { return owed(first) < 17; }));

    // Straight from one locked tile to the next, with no frame in between that faces neither. A pass that is under
    // way still ends.
    game.PlacePlayer({-5, 0, -2.5f});
    // Lets a payment that was already moving arrive before the baseline is read.
    game.Run(0.3f);
    const int left = owed(first);
    // Waits for the second tile to be paid into, which proves that the player is paying again
    // while the first must stay as it was.
    ASSERT_TRUE(game.RunUntil([&] { return owed(second) < 8; }, 5));
    game.Run(2);
    EXPECT_EQ(owed(first), left);
    EXPECT_FALSE(first._pIsUnlocked());
}

TEST(Player, HitsAsHardAsItsBatIsGood) {
    Stage game;
    // Bat level and the hits it should take. A zombie has 3 health, so level 0 needs three hits,
    // level 1 two and level 2 a single one.
    for (const auto& [level, hits] : {std::pair{0, 3}, {1, 2}, {2, 1}}) {
        GameManager::_pSaveData()._data._armoryBatLevel = level;
        Zombie& zombie = game.PutZombieAboard({5, 0, 0});
        int taken = 0;
        zombie._OnTakeDamage.Subscribe(&game, [&taken] { ++taken; });
        ASSERT_TRUE(game.RunUntil([&] { return zombie._pIsDead(); }));
        EXPECT_EQ(taken, hits) << "level " << level;
        // The handler holds a reference to this round's counter, so it must be gone before the
        // round ends; the zombie object may live on and be raised again.
        zombie._OnTakeDamage.UnsubscribeAll(&game);
    }
}

// Tries both ways for a target to be lost in mid-swing: it dies, or it is drawn off to a trap.
TEST(Player, SwingsOnlyAtZombiesThatAreStillInRange) {
    Stage game;
    const auto isSwinging = [&] {
        return game.ThePlayer()._pAnimator()->GetBool(GlobalDefines::ANIM_IS_ATTACKING_WITH_BAT_MOVE);
    };

    Zombie& killed = game.PutZombieAboard({3, 0, 0});
    ASSERT_TRUE(game.RunUntil(isSwinging));
    killed.Kill();
    game.Step(2);
    EXPECT_FALSE(isSwinging());

    Zombie& lured = game.PutZombieAboard({3, 0, 0});
    ASSERT_TRUE(game.RunUntil(isSwinging));
    lured.SetAttractedToTrap(game.TileAt(Stage::DECK).GetTransform().Position());
    // Moves the zombie out of reach at once, so no time passes in which it could still be hit
    // fairly.
    lured._pNavMeshAgent()->Warp(game.TileAt(Stage::DECK).GetTransform().Position());
    game.Run(1);
    EXPECT_FALSE(isSwinging());
    // Health still at 3 shows that the swing already begun did not land.
    EXPECT_EQ(lured._pHealth(), 3);
}

TEST(Player, HooksTheScrapThatItAimsAt) {
    Stage game;
    StartHooking(game);
    game.finger.Push({0, 0.1f});
    game.Run(0.5f);
    const auto scrap = GameManager::FindResourcesOnBiomeFloor(EResourceType::ROPE, {}, 0).front();
    // Puts the scrap right under the end of the aiming line instead of steering the line to it.
    // The outline shows that it counts as aimed at.
    scrap->GetTransform().SetPosition(game.ThePlayer()._castingArcEnd->GetTransform().Position());
    EXPECT_TRUE(scrap->GetComponent<engine::Outline>()->IsEnabled());

    game.TakeMessages();
    game.finger.Release();
    game.Step(3);
    // Shifts the world while the hook is out, which must not make it lose its catch.
    game.ResetWorld();
    game.Run(4);
    EXPECT_EQ(game.CountLogged("numItemscollected on Hook: "), 1);
    // The reference turns false once its object is destroyed, so the scrap was really taken in.
    EXPECT_FALSE(scrap);
    EXPECT_GE(ResourceManager::Count(EResourceType::ROPE), 1);
}

TEST(Player, ThrowsTheHookWhereItsHintSays) {
    Stage game;
    StartHooking(game);
    Player& player = game.ThePlayer();
    const auto hint = ScreenOverlayStopHooking::_pInstance()->GetTransform().Find("Safe/Hooking/Lesson/Hint/Text");
    const engine::Text& words = *hint->GetComponent<engine::Text>();
    ASSERT_TRUE(hint->Owner().IsActive());
    EXPECT_EQ(words.PlainText(), "Tap to throw at the ring. Drag to move the line, then let go to throw along it!");
    std::set<float> lines;
    // Characters on one line share the same pen height, so the number of different heights is the
    // number of lines.
    for (const engine::PlacedCharacter& character : words.Layout().characters) lines.insert(character.pen.y);
    EXPECT_EQ(lines.size(), 2u);
    // As large as two lines stand in the plate under the goal bar.
    EXPECT_GE(words.Layout().fontSize, 18);

    // Where the ring rested before the touch, where the line's end, its ring, stood as the finger let go, and where the
    // hook came down: each from where the player stood then.
    struct Throw {
        Vec3 resting, led, landing;
    };
    // Makes one throw from the same starting place and returns its three points. Axes of zero make
    // a tap, anything else a drag.
    const auto throwWith = [&](engine::Vec2 axes) {
        game.PlacePlayer({0, 0, 1});
        game.Walk({0, 1}, 0.2f);
        game.Run(1);
        const Vec3 resting = player._castingArcEnd->GetTransform().Position();
        game.finger.Push(axes);
        game.Run(0.5f);
        // Read before the finger lets go, since all three points are taken relative to it.
        const Vec3 from = player._pPosition();
        const Vec3 led = player._castingArcEnd->GetTransform().Position();
        game.finger.Release();
        game.Step(2);
        const Vec3 landing = player._resourceCollector->GetTransform().Position() - from;
        game.Run(1);
        // The hook must come down where the line ended, 0.5 higher, whatever the drag was.
        EXPECT_THAT(landing, Near(led - from + Vec3(0, 0.5f, 0), 0.01f))
            << "let go to throw along the line, " << axes.x << ", " << axes.y;
        return Throw{resting - from, led - from, landing};
    };
    const Throw tap = throwWith({0, 0});
    EXPECT_THAT(tap.led, Near(tap.resting, 0.01f)) << "a tap throws at the ring shown";
    EXPECT_GT(tap.landing.z, 15);
    EXPECT_LT(std::abs(tap.landing.x), 1);

    const Vec3 up = throwWith({0, 1}).led;
    EXPECT_GT(up.z, tap.led.z + 3) << "a drag up moves the line farther";
    EXPECT_LT(std::abs(up.x), 1);
    // Tries -0.3, -1, 0.3 and 1. Multiplying by side turns left into a positive distance, so one
    // comparison serves both directions, and even the light push must lead more than 10 aside.
    for (const float side : {-1.0f, 1.0f}) {
        for (const float push : {0.3f, 1.0f}) {
            const Vec3 led = throwWith({side * push, 0}).led;
            EXPECT_GT(led.x * side, 10) << "a drag sideways moves the line that way, " << side * push;
        }
    }
}

TEST(Player, TakesNoTouchForTheHookWhileTheInterfaceIsBlocked) {
    Stage game;
    StartHooking(game);
    Player& player = game.ThePlayer();
    // As the debug menu does while it is open.
    VeltoEngine::UIInputBlocker::RequestInputBlocked(true, &game);
    game.finger.Push({0, 0.1f});
    game.Run(0.5f);
    game.finger.Release();
    game.Step(2);
    EXPECT_FALSE(player._LineObj->IsActive()) << "nothing was thrown";

    // Lifted under the same key, &game, that asked for it. The same touch then has to throw, which
    // shows that the block and not the gesture stopped the first one.
    VeltoEngine::UIInputBlocker::RequestInputBlocked(false, &game);
    game.finger.Push({0, 0.1f});
    game.Run(0.5f);
    game.finger.Release();
    game.Step(2);
    EXPECT_TRUE(player._LineObj->IsActive());
}

TEST(Player, AHitInMidThrowPutsTheWholeHookAway) {
    Stage game;
    StartHooking(game);
    Player& player = game.ThePlayer();
    game.Walk({0, 0.5f}, 0.2f);
    // Waits until the hook itself is out, so the hit falls in the middle of the throw.
    ASSERT_TRUE(game.RunUntil([&] { return player._resourceCollector->IsActive(); }, 1));

    // No step follows, so the hook, its line and the overlay have to be put away within the hit
    // itself.
    player.TakeDamage(1, nullptr);
    EXPECT_EQ(player.GetBehaviour(), PLAYER_MOVE_ON_RAFT);
    EXPECT_FALSE(ScreenOverlayStopHooking::_pInstance()->_pIsShowing());
    for (const auto& piece : {player._AimObj, player._LineObj, player._resourceCollector, player._handHoldingHook}) {
        EXPECT_FALSE(piece->IsActive()) << piece->Name();
    }
    for (const auto& outline : engine::FindAllInScene<engine::Outline>()) EXPECT_FALSE(outline->IsEnabled());
}

// Both jumps are set off by walking against the edge, with no behaviour asked for directly.
TEST(Player, JumpsToAHavenAndBack) {
    Stage game;
    game.DockAt(CROWDED_HAVEN).SwitchState(SafeHaven::EState::ROB);
    EXPECT_EQ(game.ThePlayer().GetBehaviour(), PLAYER_MOVE_ON_RAFT);

    game.PlacePlayer({});
    game.finger.Push({0, 1});
    ASSERT_TRUE(game.RunUntilDoing(game.ThePlayer(), MOVE_ON_SAFE_HAVEN, 3));
    EXPECT_FALSE(game.IsOnDeck(game.ThePlayer()));

    game.finger.Push({0, -1});
    ASSERT_TRUE(game.RunUntilDoing(game.ThePlayer(), PLAYER_MOVE_ON_RAFT, 3));
    EXPECT_TRUE(game.IsOnDeck(game.ThePlayer()));
}

// A jump that finds no landing place has to fall back to walking at once, checked here without a
// step in between.
TEST(Player, IsNeverStrandedByAJumpWithNowhereToLand) {
    Stage game;
    Player& player = game.ThePlayer();
    GameManager::SwitchGameState(GameManager::EGameState::SAFE_HAVEN);
    player.TryStartBehaviour(JUMP_TO_SAFE_HAVEN);
    EXPECT_EQ(player.GetBehaviour(), PLAYER_MOVE_ON_RAFT) << "the haven is far off";
    GameManager::RemoveSafeHaven();
    player.TryStartBehaviour(JUMP_TO_SAFE_HAVEN);
    EXPECT_EQ(player.GetBehaviour(), PLAYER_MOVE_ON_RAFT) << "there is no haven";

    // The agent would hold the player to its mesh, so it is turned off before the player is put
    // far out at z = 60.
    player.ToggleNavAgent(false);
    player.GetTransform().SetLocalPosition({0, 0, 60});
    player.TryStartBehaviour(JUMP_TO_RAFT);
    ASSERT_TRUE(game.RunUntilDoing(player, PLAYER_MOVE_ON_RAFT, 1));
    EXPECT_TRUE(game.IsOnDeck(player));
}

TEST(Player, RunsFromTheWreckOntoTheRaftAtItsOwnSize) {
    Game game = Game::AsSaved();
    game.RunUntilInControl();
    EXPECT_TRUE(Stage::IsOnDeck(Stage::ThePlayer()));
    // World scale takes in the scale of all parents, so a size picked up from the wreck or the
    // raft would show here.
    EXPECT_THAT(Stage::ThePlayer().GetTransform().WorldScale(), Near(Vec3(1)));
}

}  // namespace
}  // namespace test
