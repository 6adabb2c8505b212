/*
 * Brings a zombie from the ground onto the raft. It picks a point beside an open side of a tile,
 * runs there, leaps to the deck's edge, hangs for a moment and climbs up. OnUpdate drives the run
 * and the hang, while the two jumps continue through callbacks, and _state keeps each step from
 * starting twice. The chosen point is stored relative to the raft, so the run still leads to the
 * right place while the raft moves.
 */
#include "characters/zombie/behaviour_zombie_board_raft.h"

#include "characters/character_base.h"
#include "characters/moves.h"
#include "characters/zombie/ground_behaviours.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "game/game_manager.h"
#include "game/object_pool.h"
#include "game/voyage/raft.h"
#include "raft/tiles/tile.h"
#include "utilities/collection_extensions.h"

using engine::Vec3;
using namespace GlobalDefines;

namespace {

/// In the order of GameManager::GetTileNeighbours.
const Vec3 SIDES[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
/// Otherwise it takes the point farthest away, which gives the player time to see it coming.
constexpr float NEAREST_POINT_CHANCE = 0.334f;
// Both paces are factors on a speed, not speeds; RunSpeed picks the speed they multiply.
constexpr float RUN_PACE = 2;
constexpr float HORDE_RUN_PACE = 3;
constexpr float ARRIVED_DISTANCE = 1;

/// Layer 9 is for anything else of the raft's that a zombie must not grab through.
constexpr std::uint32_t DECK_LAYERS = 1u << LAYER_TILES | 1u << 9;
/// A share of the way from the tile to the zombie.
constexpr float PROBE_STEP = 0.01f;
// With steps of 0.01 the last probe lies 24.99 times as far from the tile's middle as the zombie
// does.
constexpr int MAX_PROBES = 2500;
// The ray starts 5 above the probe and is 8 long, so it finds deck down to 3 below it.
constexpr float PROBE_HEIGHT = 5;
constexpr float PROBE_DEPTH = 8;

constexpr Moves::Arc LEAP{2, 0.5f};
constexpr Moves::Arc CLIMB{1, 0.25f};
constexpr float CLIMB_REACH = 20;
constexpr float HANG_SECONDS = 1;
constexpr float HORDE_HANG_SECONDS = 0.25f;
constexpr float IMPACT_SECONDS = 2;
constexpr float SHAKE_SECONDS = 0.25f;
constexpr float GRAB_SHAKE = 6;
constexpr float LANDING_SHAKE = 3;

Vec3 RaftPosition() {
    return GameManager::_pRaft()->GetTransform().Position();
}

}  // namespace

void BehaviourZombieBoardRaft::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    GameManager::_pRaft()->OnZombieBoard(_character);
    _character->ToggleNavAgent(false);
    _state = EState::MOVE_TO_RAFT;
    FindBoardingPoints();
    if (!_reachableRaftPositions.empty()) ChooseBoardingPoint();
}

void BehaviourZombieBoardRaft::CleanUp() {
    // A trigger that has not been used yet could otherwise start the leap during a later
    // behaviour.
    Animator().ResetTrigger(ANIM_JUMP_TO_RAFT);
    Animator().SetBool(ANIM_IS_JUMPING, false);
}

// Each unlocked tile gives one point for each side whose neighbour is missing or still locked. A
// lone tile gives four points, and one enclosed by unlocked tiles gives none.
void BehaviourZombieBoardRaft::FindBoardingPoints() {
    _reachableRaftPositions.clear();
    for (const auto& tile : GameManager::_pTiles()) {
        if (!tile || !tile->_pIsUnlocked()) continue;
        const auto neighbours = GameManager::GetTileNeighbours(tile);
        for (size_t side = 0; side < neighbours.size(); ++side) {
            if (neighbours[side] && neighbours[side]->_pIsUnlocked()) continue;
            // The index is shared with the neighbours, so SIDES must keep their order, or points
            // would land on the wrong side of the tile.
            const Vec3 offset = SIDES[side] * (TILE_SIZE + TILE_POSITION_OFFSET);
            _reachableRaftPositions.push_back(tile->GetTransform().LocalPosition() + offset);
        }
    }
}

// Needs at least one point, which Start checks, because the smallest or largest of an empty list
// is undefined.
void BehaviourZombieBoardRaft::ChooseBoardingPoint() {
    const auto& points = _reachableRaftPositions;
    // Only the raft's position is subtracted, to match the points; its rotation plays no part.
    const Vec3 here = Body().Position() - RaftPosition();
    const auto distance = [here](Vec3 point) { return engine::LengthSquared(point - here); };

    if (GameManager::_p_ZombieHoardInProgress()) {
        // Random points spread a horde around the raft instead of sending it to one or two sides.
        _destination = CollectionExtensions::GetRandom(points);
    } else if (engine::random::Value() < NEAREST_POINT_CHANCE) {
        _destination = std::ranges::min(points, {}, distance);
    } else {
        _destination = std::ranges::max(points, {}, distance);
    }
    // Set after the choice, so the distances above were measured with the tile's own height.
    _destination.y = GROUND_LEVEL;
    SetGait(Gait::RUN);
}

void BehaviourZombieBoardRaft::OnUpdate(float deltaTime) {
    if (_state == EState::MOVE_TO_RAFT) return UpdateRun(deltaTime);
    if (_state != EState::HANG_ON_EDGE) return;
    _hangTimer -= deltaTime;
    if (_hangTimer <= 0) ClimbAboard();
}

float BehaviourZombieBoardRaft::RunSpeed() const {
    if (GameManager::_p_ZombieHoardInProgress()) return HORDE_RUN_PACE * _character->_pMoveSpeed();
    const Raft& raft = *GameManager::_pRaft();
    // Twice the raft's own speed lets the zombie catch up with it: a raft at 4 is chased at 8. A
    // raft at rest is approached at twice the zombie's speed.
    return RUN_PACE * (raft._pIsMoving() ? raft._pCurrentSpeed() : _character->_pMoveSpeed());
}

void BehaviourZombieBoardRaft::UpdateRun(float deltaTime) {
    if (!GameManager::_pRaft()) return;
    // Worked out anew each frame because the raft may have moved since the last one.
    const Vec3 target = RaftPosition() + _destination;
    Moves::TurnTowards(Body(), target - Body().Position(), BehaviourZombieMoveOnGround::TURN_RATE * deltaTime);
    Body().SetPosition(engine::MoveTowards(Body().Position(), target, RunSpeed() * deltaTime));
    if (glm::distance(Body().Position(), target) <= ARRIVED_DISTANCE) JumpToEdge();
}

/// Feels its way out from the middle of the nearest tile until there is no deck below.
Vec3 BehaviourZombieBoardRaft::FindEdge() const {
    const Vec3 middle = _nearestTile->GetTransform().Position();
    // The full, unnormalised distance, so a step grows with it. For a zombie 6 units out a step is
    // 0.06, and with deck ending at 1.53 the probe at step 26, 1.56 out, is returned.
    const Vec3 outwards = Moves::AtHeight(Body().Position() - middle, 0);
    for (int i = 0; i < MAX_PROBES; ++i) {
        const Vec3 probe = middle + outwards * (PROBE_STEP * static_cast<float>(i));
        const Vec3 above = probe + engine::UP * PROBE_HEIGHT;
        if (!engine::physics::Raycast(above, -engine::UP, PROBE_DEPTH, DECK_LAYERS)) return probe;
    }
    // Reached only if all the probes hit something, for instance when the zombie stands right
    // above or below the middle and outwards is zero.
    return middle;
}

void BehaviourZombieBoardRaft::JumpToEdge() {
    // Changed first, so that OnUpdate no longer runs the body towards its old destination during
    // the leap.
    _state = EState::JUMP_TO_EDGE;
    SetGait(Gait::STAND);
    _nearestTile = GameManager::GetNearestUnlockedTile(Body().Position());
    if (!_nearestTile) return Abort();

    const Vec3 edge = FindEdge();
    Animator().SetTrigger(ANIM_JUMP_TO_RAFT);
    // Looks at the edge from its own height, which keeps the body upright.
    Body().LookAt(Moves::AtHeight(edge, Body().Position().y));
    After(Moves::JumpAboard(Body(), edge, LEAP), [this] { HangOnEdge(); });
}

void BehaviourZombieBoardRaft::HangOnEdge() {
    _state = EState::HANG_ON_EDGE;
    // The pool may have no impact to give, and then the grab goes on without the effect.
    if (const auto impact = ObjectPool::AllocateSurfaceImpactFromPool(Body().Position() + engine::UP)) {
        ObjectPool::ReturnSurfaceImpactToPool(impact, IMPACT_SECONDS);
    }
    ShakeTile(GRAB_SHAKE);
    // OnUpdate counts this down, and only in the HANG_ON_EDGE state set above.
    _hangTimer = GameManager::_p_ZombieHoardInProgress() ? HORDE_HANG_SECONDS : HANG_SECONDS;
}

void BehaviourZombieBoardRaft::ClimbAboard() {
    // Leaving HANG_ON_EDGE keeps OnUpdate from calling this again on the next frame, as the timer
    // stays at or below 0.
    _state = EState::BOARD_RAFT;
    const auto deck = Moves::FindDeckPoint(Body().Position(), CLIMB_REACH);
    if (!deck) return;
    AfterJump(Moves::JumpAboard(Body(), *deck, CLIMB), [this] {
        ShakeTile(LANDING_SHAKE);
        Finish();
    });
}

void BehaviourZombieBoardRaft::ShakeTile(float strength) const {
    // The tile found in JumpToEdge is shaken for both the grab and the landing, even if the zombie
    // lands on another one.
    if (_nearestTile) _nearestTile->Shake(SHAKE_SECONDS, strength);
}
