/*
 * Carries an island from being placed to being smashed and removed. OnSpawn lays out pickups over
 * several frames, the raft's first touch switches the game to the haven state, and SwitchState
 * carries out what is decided about the survivors. When the raft hits a Destructable, that prop
 * reports upwards to OnDestroyed, and Collapse clears the haven and asks for the next one. The old
 * haven stays until the player is far enough ahead.
 */
#include "game/world/safe_haven.h"

#include "audio/haptics/haptic_manager.h"
#include "audio/sound/audio_helper.h"
#include "characters/helper/helper.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/fracture.h"
#include "engine/physics/rigid_body.h"
#include "engine/reflection/type_of.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "raft/economy/chest.h"
#include "raft/economy/resource_pickup.h"
#include "raft/tiles/tile.h"
#include "ui/tutorial/ftue_controller.h"

ENGINE_REGISTER(SafeHaven);
ENGINE_REGISTER(Destructable);

using namespace GlobalDefines;
using engine::Ref;
using engine::Vec3;
using EBehaviour = BehaviourBase::EBehaviour;
using EGameState = GameManager::EGameState;
namespace dice = engine::random;

namespace {

constexpr float CLEARING_SECONDS = 2;
const Vec3 PICKUP_LIFT{0, 0.25f, 0};

int RollAmount(const SafeHaven::SafeHavenResource& resource) {
    const int allowance = GameManager::GetAllowanceOfResourceForSafeHaven(resource._resourceType);
    // An allowance above the minimum replaces the maximum even when it is lower: a minimum of 2, a
    // maximum of 10 and an allowance of 5 give 2 to 5. An allowance of 1 gives 2 to 10. The inner
    // max covers a maximum set below the minimum.
    const int most = allowance > resource._minAmount ? allowance : std::max(resource._minAmount, resource._maxAmount);
    return dice::Range(resource._minAmount, most + 1);
}

}  // namespace

void SafeHaven::OnCreate() {
    _navMeshSurface = GetComponentInChildren<engine::NavSurface>();
    _helpers = GetComponentsInChildren<Helper>();
    _chest = GetComponentInChildren<Chest>();
    // A haven with several survivors offers no chest.
    if (_helpers.size() > 1 && _chest) _chest->Remove();
    // Holds the loose parts in place until Collapse lets them fall.
    for (const Ref<engine::RigidBody>& body : _rigidBodies) body->SetKinematic(true);
    _instantiationTime = engine::time::SinceStart() + CLEARING_SECONDS;
}

void SafeHaven::OnStart() {
    // A lone survivor stays only if the roll is within the chance and the raft needs a helper.
    // With a chance of 0.3, a roll of 0.45 removes them.
    if (_helpers.size() == 1 && (dice::Value() > _helperChance || !GameManager::IsHelperRequiredOnRaft())) {
        // RaftWheel refuses the player while a docked haven still reports survivors, so the flag
        // must go along with the helper.
        _hasHelpers = false;
        engine::Destroy(_helpers.front()->Owner());
        _helpers.clear();
        // The list is already empty, so this only records the state and starts no helper
        // behaviour.
        SwitchState(EState::ROB);
    }
    for (const Ref<Helper>& helper : _helpers) helper->Initialise(EBehaviour::HELPER_WAITING_TO_BE_SAVED);
    _tiles = GetComponentsInChildren<Tile>();
}

void SafeHaven::OnSpawn(float zPos, bool forceFtueArrows) {
    GetTransform().SetPosition({_xPos, 0, zPos});
    // Havens with several survivors get no pickups.
    if (_helpers.size() <= 1) StartRoutine(SpawnPickups(forceFtueArrows));
}

std::uint32_t SafeHaven::GetNavMeshLayerMask() const {
    return _navMeshSurface ? _navMeshSurface->AreaMask() : 1;
}

engine::Routine SafeHaven::SpawnPickups(bool forceFtueArrows) {
    co_await engine::EndOfFrame();
    for (const SafeHavenResource& resource : _resources._resource) {
        for (int left = RollAmount(resource); left > 0;) {
            // A failed try does not lower the count and is repeated on the next frame. With one
            // try a frame, 4 pickups take at least 4 frames.
            if (TryPlacePickup(resource._resourceType, forceFtueArrows)) --left;
            co_await engine::NextFrame();
        }
    }
}

bool SafeHaven::TryPlacePickup(EResourceType resourceType, bool forceFtueArrows) {
    Vec3 wanted = GetTransform().Position() + _resourceSpawnRadius * dice::InsideUnitSphere();
    // Flattens the random point onto the ground plane before looking for a walkable position near
    // it.
    wanted.y = 0;
    Vec3 position;
    if (!GameManager::TryGetValidPositionOnNavMesh(wanted, _resourceSpawnRadius, GetNavMeshLayerMask(), position)) {
        return false;
    }
    // Taken from the pool only once a position is found, so a failed search leaves no object to
    // give back.
    const Ref<engine::SceneObject> object = GameManager::_pInstance()->AllocateResourceFromPool(resourceType);
    if (!object) return false;

    const Ref<ResourcePickup> pickup = object->GetComponent<ResourcePickup>();
    pickup->Setup(this, true, forceFtueArrows || FtueController::_pIsFtueActive(),
                  FtueStageModifier::EFtueStageType::SAFEHAVEN);
    // Collapse can return only the pickups listed here, so each one placed must be added.
    _pickups.push_back(pickup);
    engine::Transform& transform = object->GetTransform();
    transform.SetPosition(position + PICKUP_LIFT);
    transform.SetRotation(engine::AngleAxis(static_cast<float>(dice::Range(0, 360)), engine::UP));
    transform.SetParent(GetTransform());
    return true;
}

void SafeHaven::OnResourceCollected(Ref<ResourcePickup> pickup) {
    std::erase(_pickups, pickup);
}

void SafeHaven::ReturnPickupsToPools() {
    // Stops the layout first, or it could go on placing pickups after the list has been emptied.
    StopAllRoutines();
    // The list is emptied before the loop, so a call to OnResourceCollected during it cannot
    // change the vector being walked.
    for (const Ref<ResourcePickup>& pickup : std::exchange(_pickups, {})) pickup->ReturnToPool();
}

void SafeHaven::OnPlayerEnter() {
    _hasPlayerLanded = true;
    for (const Ref<engine::Transform>& part : _shakeObjs) {
        const float seconds = dice::Range(0.25f, 0.5f);
        if (part) engine::tween::ShakeRotation(*part, seconds, dice::Range(8.0f, 15.0f));
    }
    for (const Ref<engine::ParticleSystem>& dust : _dustPfx) {
        if (dust) dust->Play();
    }
}

void SafeHaven::OnTriggerEnter(engine::Collider& other) {
    // Plants touched in the first two seconds are hidden and remembered, so that OnDestroy can
    // show them again.
    if (engine::time::SinceStart() < _instantiationTime && other.HasTag(TAG_VEGETATION)) {
        _hiddenVegetation.emplace_back(other.Owner());
        other.Owner().SetActive(false);
    }
    // Several floor tiles may touch the haven, and the raft touches it again when it rolls on. The
    // flag lets only the first contact dock.
    if (_state != EState::DESTROYED && !_hasRaftDocked && GameManager::_pGameState() == EGameState::MOVE_RAFT &&
        other.HasTag(TAG_TILE_FLOOR)) {
        _hasRaftDocked = true;
        GameManager::SwitchGameState(EGameState::SAFE_HAVEN);
    }
}

void SafeHaven::SwitchState(EState state) {
    _state = state;
    switch (state) {
        case EState::NONE: break;
        case EState::SAVE_HELPER:
        case EState::BOTH:
            if (!ReleaseSurvivors()) break;
            for (const Ref<Helper>& helper : _helpers) helper->TryStartBehaviour(EBehaviour::HELPER_SAVE);
            break;
        case EState::ROB:
            // The call to front is covered by ReleaseSurvivors, which returns true only for a list
            // that is not empty.
            if (ReleaseSurvivors()) _helpers.front()->TryStartBehaviour(EBehaviour::HELPER_LEFT_FOR_DEAD);
            break;
        case EState::ABANDON:
            if (ReleaseSurvivors()) Abandon();
            break;
        case EState::DESTROYED: Collapse(); break;
    }
}

/// Ends the survivors' wait, and says whether any were waiting.
bool SafeHaven::ReleaseSurvivors() {
    // The exchange makes the answer final: after SAVE_HELPER, a later ABANDON finds the flag false
    // and does nothing more than set the state.
    return !_helpers.empty() && std::exchange(_hasHelpers, false);
}

void SafeHaven::Abandon() {
    for (const Ref<Helper>& helper : _helpers) {
        // The first helper gets a different behaviour from the others.
        helper->TryStartBehaviour(helper == _helpers.front() ? EBehaviour::HELPER_LEFT_FOR_DEAD
                                                             : EBehaviour::HELPER_LEFT_FOR_DEAD_ON_SAFE_HAVEN);
    }
    // Abandoning sends the raft on at once: movement is unblocked, then the game and the player
    // return to their moving states.
    Raft::_pIsMovementBlocked(false);
    GameManager::SwitchGameState(EGameState::MOVE_RAFT);
    GameManager::_pPlayer()->TryStartBehaviour(EBehaviour::PLAYER_MOVE_ON_RAFT);
}

void SafeHaven::OnDestroyed() {
    // Each smashed prop reports here, but only the first may collapse the haven, since every
    // collapse spawns another.
    if (_state != EState::DESTROYED) SwitchState(EState::DESTROYED);
}

void SafeHaven::Collapse() {
    // Comes first, while the pickups are still children of a living haven. OnPhysicsStep destroys
    // it later.
    ReturnPickupsToPools();
    for (const Ref<engine::RigidBody>& body : _rigidBodies) {
        if (body) body->SetKinematic(false);
    }
    if (_chest) _chest->Remove();
    GameManager::SpawnSafeHaven();
}

void SafeHaven::OnPhysicsStep() {
    const Ref<CharacterBase> player = GameManager::_pPlayer();
    if (_state != EState::DESTROYED || !player) return;
    // With the player at z 100, the haven goes once its own z is below 40.
    if (GetTransform().Position().z < player->GetTransform().Position().z - REMOVE_DIST_Z) engine::Destroy(Owner());
}

void SafeHaven::OnDestroy() {
    // Also for a haven that the tutorial removes, whose plants would otherwise be gone for the rest of the level.
    for (const Ref<engine::SceneObject>& plant : _hiddenVegetation) {
        // Leaves out plants that are gone or on their way out themselves.
        if (plant && !plant->IsBeingDestroyed()) plant->SetActive(true);
    }
}

void Destructable::OnContact(const engine::Collider& other) {
    // Trigger and collision contacts both end up here, and the flag makes the prop burst once
    // however many tiles touch it.
    if (_isDestroyed || !other.HasTag(TAG_TILE_FLOOR)) return;
    _isDestroyed = true;
    const float pitch = dice::Range(0.9f, 1.2f);
    if (const SoundHandle sound = AudioHelper::PlaySfx(AUDIO_SFX_SAFE_HAVEN_DESTROY)) sound->SetPitch(pitch);
    HapticManager::DoHaptic(eHapticType::MEDIUM_IMPACT);
    GetComponent<engine::Fracture>()->Explode();
    GameManager::ShakeCamera(5, 0.25f, 5);
    // Reaches SafeHaven::OnDestroyed by its name, so renaming that method means changing this
    // string as well.
    SendUpwards("OnDestroyed");
}
