/*
 * Takes a pickup from lying in the world to a unit in the stock. Touching the player collects it
 * at once, while the hook first carries it along and collects it on a timer; both then wait
 * _addToInvDelay before AddToInventory sends the icon to the HUD and gives the object back. _state
 * guards each step against happening twice. Pooled objects are reused, so pending calls, tweens
 * and listeners must be dropped on return.
 */
#include "raft/economy/resource_pickup.h"

#include "audio/haptics/haptic_manager.h"
#include "audio/sound/audio_helper.h"
#include "characters/player/player.h"
#include "engine/math/random.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/game_manager.h"
#include "game/world/safe_haven.h"
#include "raft/economy/resource_manager.h"
#include "raft/effects.h"
#include "raft/stations/sos_beacon.h"
#include "ui/tutorial/ftue_controller.h"

using GlobalDefines::EResourceType;

namespace {

constexpr float TOSS_POWER = 3;
constexpr int TOSS_BOUNCES = 2;
constexpr float TOSS_SECONDS = 1;

/// Heavier things take longer to haul in.
float InventoryDelay(EResourceType resourceType) {
    switch (resourceType) {
        case EResourceType::WOOD: return 0.25f;
        case EResourceType::METAL: return 0.5f;
        case EResourceType::ROPE: return 0.375f;
        default: return 0;
    }
}

bool IsInPlay() {
    using enum GameManager::EGameState;
    const GameManager::EGameState state = GameManager::_pGameState();
    return state == RESUME_SAFE_AREA || state == MOVE_RAFT || state == SAFE_HAVEN;
}

}  // namespace

ENGINE_REGISTER(ResourcePickup);

engine::Ref<ResourcePickup> ResourcePickup::Allocate(EResourceType resourceType) {
    if (!GameManager::_pExists()) return nullptr;
    // The pool can come back empty-handed, so callers must be ready for none.
    const auto instance = GameManager::_pInstance()->AllocateResourceFromPool(resourceType);
    return instance ? instance->GetComponent<ResourcePickup>() : nullptr;
}

void ResourcePickup::OnCreate() {
    if (!_collider) _collider = GetComponent<engine::BoxCollider>();
}

void ResourcePickup::OnInstantiated(PrefabPool& pool) {
    _pool = pool;
    // Remembered while the scale is still the prefab's own, for OnReturnToPool to restore.
    _restScale = GetTransform().LocalScale();
}

void ResourcePickup::OnReturnToPool() {
    _OnCollected.Clear();
    // A delayed Collect or AddToInventory left running would fire on the pickup's next life, and a
    // running tween would drag it from its new place.
    CancelAllCalls();
    engine::tween::Kill(GetTransform());
    // Being handed between parents that tilt and pop leaves its mark.
    GetTransform().SetLocalPose(GetTransform().LocalPosition(), engine::Quat(), _restScale);
}

void ResourcePickup::Setup(engine::Ref<SafeHaven> haven, bool isColliderEnabled, bool showFtueArrow,
                           EFtueStageType stageType) {
    _haven = haven;
    if (_collider) _collider->SetEnabled(isColliderEnabled);
    ToggleFtueArrow(showFtueArrow);
    if (stageType != EFtueStageType::NONE) _ftueStageType = stageType;
}

void ResourcePickup::ToggleFtueArrow(bool isActive) {
    if (_ftueArrow) _ftueArrow->SetActive(isActive);
}

void ResourcePickup::TossTo(engine::Vec3 landing, engine::Ref<engine::Transform> landsOn) {
    // SetCollectable goes through Setup with no haven, so a tossed pickup no longer reports to the
    // one it came from.
    SetCollectable(false);
    const engine::Ref<engine::Transform> parent = GetTransform().Parent();
    // The jump runs in the parent's space, so the target is converted once here and then moves
    // with the parent. Without a parent, local and world space are the same.
    const engine::Vec3 local = parent ? parent->InverseTransformPoint(landing) : landing;
    engine::tween::LocalJump(GetTransform(), local, TOSS_POWER, TOSS_BOUNCES, TOSS_SECONDS)
        .SetEase(engine::Ease::LINEAR)
        .OnComplete(*this, [this, landsOn] {
            // Reparented before the collider comes back on, so that a pickup taken at once is
            // already under its final parent.
            if (landsOn) GetTransform().SetParent(landsOn);
            SetCollectable(true);
        });
}

void ResourcePickup::OnPhysicsStep() {
    // For a pickup with a stage, this overrules the arrow flag given to Setup at the next physics
    // step.
    if (_ftueStageType != EFtueStageType::NONE) ToggleFtueArrow(FtueController::_pFtueStageType() == _ftueStageType);
}

void ResourcePickup::OnTriggerEnter(engine::Collider& other) {
    // A hooked pickup is still dragged through other triggers, and must not be caught or collected
    // again by them.
    if (_pIsTaken() || !IsInPlay()) return;
    const engine::Ref<CharacterBase> player = GameManager::_pPlayer();
    const bool isHooking = player && player->GetBehaviour() == BehaviourBase::EBehaviour::USE_HOOK;
    // While the hook is in use, brushing against the player's own body does not collect; the
    // hook's collector has to touch it.
    if (!other.HasTag(isHooking ? GlobalDefines::TAG_HOOK_RESOURCE_COLLECTOR : GlobalDefines::TAG_PLAYER)) return;

    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_PICKUP);
    if (isHooking) {
        HangOnHook();
    } else {
        Collect();
    }
}

void ResourcePickup::HangOnHook() {
    _state = State::HOOKED;
    _addToInvDelay = InventoryDelay(_resourceType);
    GetTransform().SetParent(GameManager::_pPlayer().As<Player>()->_hookLineEnd->GetTransform());
    const float spread = (engine::random::Value() + engine::random::Value()) / 2;
    // The average of two draws favours the middle, so a haul arrives staggered but mostly close
    // together. Metal with a spread of 0.5 is collected after (0.5 + 0.5) / 2 = 0.5 seconds, and
    // Collect then waits its 0.5 again before the stock is credited.
    CallAfter("Collect", (_addToInvDelay + spread) / 2, [this] { Collect(); });
}

void ResourcePickup::Collect() {
    if (_state == State::COLLECTED) return;
    // Set before anyone is told, so that a listener calling Collect again finds nothing to do.
    _state = State::COLLECTED;

    HapticManager::DoHaptic(eHapticType::SELECTION);
    RaftEffects::PlayCollect(GetTransform().Position());
    GameManager::ShakeCamera(0.75f, 0.25f, 5);
    // Scheduled before the haven and the listeners run: if one of them returns the pickup to the
    // pool, this call is cancelled with the others.
    CallAfter("AddToInventory", _addToInvDelay, [this] { AddToInventory(); });
    if (_haven) _haven->OnResourceCollected(this);
    HintAtBeacon();
    _OnCollected.Raise(*this);
}

void ResourcePickup::HintAtBeacon() const {
    const auto beacon = engine::FindInScene<SosBeacon>();
    if (!beacon || !FtueController::ShouldShowFtueArrows(false)) return;
    beacon->ShowCompatibleResource(_resourceType);
    FtueController::OnRaftResourceCollected();
}

void ResourcePickup::AddToInventory() {
    // The position must be read before the object goes back, since the icon starts its flight
    // there.
    ResourceManager::AddResource(_resourceType, 1, GetTransform().Position());
    ReturnToPool();
}

void ResourcePickup::ReturnToPool() {
    if (_pool) {
        _pool->ReturnToPool(Owner());
    } else {
        // A pickup that did not come from a pool, such as one placed in a scene, has nowhere to
        // return to.
        engine::Destroy(Owner());
    }
}
