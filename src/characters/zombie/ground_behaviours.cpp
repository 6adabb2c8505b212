/*
 * Raises zombies out of the ground and walks them round the raft until they board or go back to
 * the pool. When the rise ends, Zombie::OnBehaviourFinish starts the walk, and when the walk
 * finishes it starts the boarding. Each update moves the body first, then tests for despawning,
 * then boarding, and only then for arrival, so a zombie that leaves does not pick another
 * destination.
 */
#include "characters/zombie/ground_behaviours.h"

#include "characters/moves.h"
#include "characters/zombie/zombie.h"
#include "characters/zombie/zombie_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "game/world/world_manager.h"

using engine::Vec3;

namespace {

constexpr float RISE_DEPTH = 2;
constexpr float RISE_SECONDS = 0.5f;

/// How much faster than the raft a hurrying zombie is.
constexpr float HURRY_MARGIN = 3;
constexpr float HORDE_PACE = 1.618f;
constexpr float ARRIVED_DISTANCE = 1;
constexpr float LEFT_BEHIND_DISTANCE = 50;
constexpr float RESET_SETTLE_SECONDS = 0.1f;

}  // namespace

void BehaviourZombieSpawn::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    _character->ToggleNavAgent(false);
    const Vec3 surface = Body().Position();
    Body().Translate(-engine::UP * RISE_DEPTH);
    // Aimed at the body's own lowered height, which keeps it upright.
    Body().LookAt(Moves::AtHeight(GameManager::_pPlayer()->_pPosition(), Body().Position().y));
    _character->PlayLandingDustPfx();
    After(engine::tween::Move(Body(), surface, RISE_SECONDS), [this] { Finish(); });
}

void BehaviourZombieMoveOnGround::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    // Nothing shifts _destination when the world is reset, so a new one is picked afterwards.
    WorldManager::_OnWorldResetEnd.Subscribe(this, [this] { StartRoutine(PickDestinationAfterReset()); });
    PickDestination();
}

void BehaviourZombieMoveOnGround::CleanUp() {
    WorldManager::_OnWorldResetEnd.UnsubscribeAll(this);
}

void BehaviourZombieMoveOnGround::PickDestination() {
    _character->ToggleNavAgent(false);
    SetGait(Gait::LURCH);
    _destination = ZombieManager::_pInstance()->GetRandomPointInSpawnArea();
}

engine::Routine BehaviourZombieMoveOnGround::PickDestinationAfterReset() {
    co_await engine::Seconds(RESET_SETTLE_SECONDS);
    PickDestination();
}

void BehaviourZombieMoveOnGround::OnUpdate(float deltaTime) {
    const auto raft = GameManager::_pRaft();
    // Walk uses the raft unchecked and relies on this test.
    if (!raft) return;

    // ShouldDespawn reads this flag back, so a zombie that is not visible leaves in the same
    // update.
    Animator().SetEnabled(_character->_pRender()->IsVisible());
    Walk(deltaTime);
    if (ShouldDespawn()) return dynamic_cast<Zombie&>(*_character).ReturnToPool();
    if (raft->CanZombieBoard()) return TryBoard();

    const bool isOddFrame = engine::time::FrameCount() % 2 != 0;
    if (isOddFrame && glm::distance(Body().Position(), _destination) <= ARRIVED_DISTANCE) PickDestination();
}

void BehaviourZombieMoveOnGround::Walk(float deltaTime) {
    Moves::TurnTowards(Body(), Moves::AtHeight(_destination - Body().Position(), 0), TURN_RATE * deltaTime);

    const Raft& raft = *GameManager::_pRaft();
    const bool isHorde = GameManager::_p_ZombieHoardInProgress();
    const bool isHurrying = isHorde || (raft._pIsMoving() && _destination.z > raft.GetTransform().Position().z);
    // With the raft at 4, a hurrying zombie makes 7, and one in a horde 7 * 1.618, about 11.3.
    float speed = isHurrying ? raft._pCurrentSpeed() + HURRY_MARGIN : _character->_pMoveSpeed();
    if (isHorde) speed *= HORDE_PACE;
    SetGait(isHurrying ? Gait::RUN : Gait::LURCH);
    // It moves where it faces, not straight at the destination, so its path curves as it turns.
    Body().Translate(Body().Forward() * speed * deltaTime);
}

bool BehaviourZombieMoveOnGround::ShouldDespawn() const {
    if (!Animator().IsEnabled() || GameManager::IsAtHomeSafeArea()) return true;
    if (GameManager::_pGameState() == GameManager::EGameState::HELICOPTER_ARRIVE_HOME_SAFE_AREA) return true;
    // With the player at z 120, a zombie at 69 goes and one at 70 stays.
    return Body().Position().z + LEFT_BEHIND_DISTANCE < GameManager::_pPlayer()->_pPosition().z;
}

void BehaviourZombieMoveOnGround::TryBoard() {
    if (GameManager::_p_ZombieHoardInProgress()) {
        // A refused zombie walks on and asks again at the next update that lets it board.
        if (!GameManager::AddToZombieHoarde()) return;
        engine::LogMessage("AddToZombieHoarde: board raft");
    }
    Finish();
}
