/*
 * Moves a pooled coin from its drop to its collection. Allocation resets the state, makes the coin
 * a child of the raft and sends it jumping to a spot on the nav mesh. OnFrame then spins it, and
 * once _spawnTime has passed it pulls the coin towards a player in range until Collect pays it out
 * and returns it to the pool. The number of collect effects is static and shared by all coins.
 */
#include "raft/economy/coin.h"

#include "audio/haptics/haptic_manager.h"
#include "audio/sound/audio_helper.h"
#include "characters/character_base.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/game_manager.h"
#include "game/object_pool.h"
#include "game/voyage/raft.h"
#include "raft/economy/currency_manager.h"
#include "raft/effects.h"
#include "raft/stations/sos_beacon.h"
#include "raft/tiles/tile.h"
#include "ui/tutorial/ftue_controller.h"

using engine::Vec3;

namespace {

// Longer than JUMP_SECONDS, so the jump is over half a second before OnFrame starts to move the
// coin as well.
constexpr float SECONDS_BEFORE_HOMING = 2;
constexpr float RESTING_ROTATE_SPEED = 20;
constexpr float SCATTER_RADIUS = GlobalDefines::TILE_SIZE / 2.0f;
constexpr float JUMP_POWER = 4;
constexpr float JUMP_SECONDS = 1.5f;
constexpr float RESETTLE_DISTANCE = 20;
constexpr int MAX_EFFECTS = 3;
constexpr float EFFECT_SECONDS = 0.5f;

bool WantsHintArrow() {
    if (GameManager::IsAtHomeSafeArea()) return false;
    // When the controller wants no arrows of this kind, the coin shows one only while the tutorial
    // is active. Otherwise it needs a beacon that is unlocked.
    if (!FtueController::ShouldShowFtueArrows(false)) return FtueController::_pIsFtueActive();
    const auto beacon = engine::FindInScene<SosBeacon>();
    return beacon && beacon->_pIsUnlocked();
}

/// Outlives the coin, or a level change would keep the effect counted for good.
engine::Sequence FinishEffectLater() {
    co_await engine::Seconds(EFFECT_SECONDS);
    Coin::CoinFXFinished();
}

}  // namespace

ENGINE_REGISTER(Coin);

void Coin::OnAllocateFromPool() {
    // Made once and kept while the coin goes in and out of the pool.
    if (!_positionMarker) {
        _positionMarker = engine::SceneObject::Create("Coin Position Marker").GetTransform();
        _positionMarker->Owner().SetActive(false);
    }
    ToggleFtueArrow(WantsHintArrow());
    ToggleTrailRenderer(true);
    _isCollectable = false;
    _isCollected = false;
    _currentRotSpeed = _rotateSpeed;
    _spawnTime = engine::time::SinceStart() + SECONDS_BEFORE_HOMING;
    // Has to come before the jump, whose target is given in the raft's local space.
    GetTransform().SetParent(GameManager::_pRaft()->GetTransform());
    JumpToFreeSpot();
}

// Without a tile or a valid spot there is no jump and OnLanded isn't called. The coin then stays
// put and spins at full speed, but can still be collected, because homing waits for _spawnTime and
// not for _isCollectable.
void Coin::JumpToFreeSpot() {
    const engine::Ref<Tile> tile = GameManager::GetNearestUnlockedTile(GetTransform().Position());
    if (!tile) return;
    Raft& raft = *GameManager::_pRaft();
    const Vec3 wanted = tile->GetTransform().Position() + engine::random::InsideUnitSphere() * SCATTER_RADIUS;
    Vec3 spot;
    if (!GameManager::TryGetValidPositionOnNavMesh(wanted, GlobalDefines::TILE_SIZE, raft.GetNavMeshLayerMask(),
                                                   spot)) {
        return;
    }
    // The marker turns the world position into one local to the raft, so the coin lands on the
    // right spot even if the raft moves during the jump.
    _positionMarker->SetParent(raft.GetTransform());
    _positionMarker->SetPosition(spot);
    engine::tween::LocalJump(GetTransform(), _positionMarker->LocalPosition(), JUMP_POWER, 1, JUMP_SECONDS)
        .SetEase(engine::Ease::OUT_BOUNCE)
        .OnComplete(*this, [this] { OnLanded(); });
}

void Coin::OnLanded() {
    ToggleTrailRenderer(false);
    _isCollectable = true;
    // On a moving raft the landing place may no longer fit the nav mesh, so the coin is set on the
    // nearest valid point.
    if (!GameManager::IsRaftMoving()) return;
    Vec3 spot;
    if (GameManager::TryGetValidPositionOnNavMesh(GetTransform().Position(), RESETTLE_DISTANCE,
                                                  GameManager::_pRaft()->GetNavMeshLayerMask(), spot)) {
        GetTransform().SetPosition(spot);
    }
}

void Coin::OnFrame() {
    const engine::Ref<CharacterBase> player = GameManager::_pPlayer();
    if (_isCollected || !_visual || !player) return;

    const float seconds = engine::time::Delta();
    if (_isCollectable) {
        // Eases towards the resting speed. At 60 frames a second the step is 0.05 of the
        // difference, so 100 goes to 96 and then to 92.2.
        _currentRotSpeed = engine::Lerp(_currentRotSpeed, RESTING_ROTATE_SPEED, seconds * ROTATE_SLOW_DOWN_RATE);
    }
    _visual->RotateWorld(engine::AngleAxis(_currentRotSpeed * seconds, GetTransform().Up()));
    if (engine::time::SinceStart() < _spawnTime) return;

    const Vec3 position = GetTransform().Position();
    const float distanceSquared = engine::LengthSquared(position - player->_pPosition());
    // The limits are squares: 10 means about 3.2 units, and 1 means 1 unit.
    if (distanceSquared > PLAYER_RANGE_DIST_SQRD) return;
    GetTransform().SetPosition(engine::Lerp(position, player->_pPosition(), seconds * MOVE_TO_PLAYER_SPEED));
    // Tests the distance from before this frame's move. At 60 frames a second a third of the gap
    // closes each frame, so from 3 units it goes to 2, 1.33 and 0.89, and the fourth frame
    // collects.
    if (distanceSquared <= COLLECT_DIST_SQRD) Collect();
}

void Coin::Collect() {
    // Only the first call pays, as this is public and can be reached by more than OnFrame.
    if (std::exchange(_isCollected, true)) return;
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_PICKUP);
    HapticManager::DoHaptic(eHapticType::SELECTION);
    ToggleTrailRenderer(false);
    // Past three effects at once the coin is still paid, just without the burst. Each increment
    // needs its one CoinFXFinished, which comes half a second later.
    if (_currentCoinFXCount < MAX_EFFECTS) {
        ++_currentCoinFXCount;
        RaftEffects::PlayCollect(GetTransform().Position());
        FinishEffectLater();
    }
    CurrencyManager::AddCoin(GetTransform().Position(), _multiplier);
    ObjectPool::ReturnCoinToPool(Owner(), 0);

    const auto beacon = engine::FindInScene<SosBeacon>();
    if (beacon && FtueController::ShouldShowFtueArrows(false) && beacon->_pCurrentRepairCost() > 0) {
        beacon->ToggleFtueArrow(true);
    }
}

void Coin::CoinFXFinished() {
    --_currentCoinFXCount;
    engine::LogMessage("{}_coinFXCount: {}", DEBUG_LOG_PREFIX, _currentCoinFXCount);
}

void Coin::ToggleFtueArrow(bool isActive) {
    if (_ftueArrow) _ftueArrow->SetActive(isActive);
}

void Coin::ToggleTrailRenderer(bool isEnabled) {
    if (!_trailRenderer) return;
    // Drops the points drawn so far, so a reused coin doesn't show its old trail.
    if (!isEnabled) _trailRenderer->Clear();
    _trailRenderer->SetEnabled(isEnabled);
}
