/*
 * Lures single zombies into a trap and kills them there. Trap holds the shared course:
 * OnTriggerEnter picks a zombie, Catch waits until it arrives, springs the trap, lets Swallow pull
 * it down and then kills it. The two kinds supply Swallow and extend SetTrapPrimed, through which
 * each change of state passes, loading included, so that looks and colliders follow _trapPrimed.
 * HBDTrap primes itself again after a while, whereas LeafPile only counts the time.
 */
#include "raft/stations/traps.h"

#include "characters/zombie/zombie.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/reflection/type_of.h"
#include "engine/tween/tween.h"
#include "game/game_manager.h"
#include "raft/effects.h"
#include "raft/tiles/tile.h"
#include "storage/save_data/save_data_facade.h"

namespace tween = engine::tween;
using engine::Vec3;
using VeltoEngine::SaveData::SaveDataFacade;

namespace {

constexpr const char* TIMER_SUFFIX = "t";
constexpr const char* PRIMED_SUFFIX = "primed";
constexpr float SPRING_DISTANCE = 0.5f;

constexpr float SPIKES_REPRIME_SECONDS = 8;
constexpr float SPIKES_SPRUNG_DEGREES = 90;
/// Priming takes a second; springing is this much quicker.
constexpr float SPIKES_SPRING_RATE = 2.382f;

/// An effect that rises and swells over the trap.
void Billow(engine::Ref<engine::SceneObject> effect, engine::Transform& trap, float riseSeconds, float scale,
            float lifeSeconds) {
    const auto instance = RaftEffects::Spawn(effect, trap, lifeSeconds);
    if (!instance) return;
    tween::MoveY(instance->GetTransform(), 1.5f, riseSeconds);
    tween::Scale(instance->GetTransform(), scale, 0.5f);
}

/// False once the life in which it was lured has ended.
bool IsStillLured(engine::Ref<Zombie> zombie) {
    // Three ways for the lure to end: the zombie is gone, its object is switched off, or its flag
    // has been cleared.
    return zombie && zombie->Owner().IsActive() && zombie->_attractedToTrap;
}

float DistanceToDestination(const Zombie& zombie) {
    return glm::distance(zombie._pPosition(), zombie._pNavMeshAgent()->Destination());
}

}  // namespace

ENGINE_REGISTER(HBDTrap);
ENGINE_REGISTER(LeafPile);

void Trap::OnCreate() {
    _tile = GetComponent<Tile>();
    _saveKey = _tile->StationKey("c_");
    Load();
    SaveDataFacade::_pOnSave().Subscribe(this, &Trap::Save);
}

bool Trap::IsBuilt() const {
    return _tile && _tile->IsBuilt();
}

void Trap::Load() {
    _trapTriggeredTimer = SaveDataFacade::GetFloat(_saveKey + TIMER_SUFFIX, 0);
    // Goes through the virtual method, so the derived trap also takes on the saved look. A trap
    // without a save starts primed.
    SetTrapPrimed(SaveDataFacade::GetBool(_saveKey + PRIMED_SUFFIX, true));
}

void Trap::Save() {
    SaveDataFacade::SetFloat(_saveKey + TIMER_SUFFIX, _trapTriggeredTimer);
    SaveDataFacade::SetBool(_saveKey + PRIMED_SUFFIX, _trapPrimed);
}

void Trap::DeleteSaveData() {
    // A Catch still under way would otherwise spring the trap again after this reset. The keys
    // aren't removed but overwritten with the fresh state.
    StopAllRoutines();
    PrimeTrap(false);
    Save();
}

void Trap::PrimeTrap(bool doFX) {
    // Without this, HBDTrap's OnFrame would find the time exceeded on every frame and prime again
    // and again.
    _trapTriggeredTimer = 0;
    SetTrapPrimed(true);
    if (doFX) Billow(_trapResetFX, GetTransform(), 0.75f, 2, 8);
}

void Trap::OnTriggerEnter(engine::Collider& other) {
    if (!_trapPrimed || !IsBuilt() || GameManager::_p_ZombieHoardInProgress()) return;
    if (!other.IsTrigger() || !other.HasTag(GlobalDefines::TAG_ZOMBIE) || !GameManager::_pRaft()) return;
    const auto zombie = other.GetComponentInChildren<Zombie>();
    // A zombie already lured must not start a second Catch.
    if (!zombie || zombie->_attractedToTrap) return;
    if (zombie->GetBehaviour() == BehaviourBase::EBehaviour::ZOMBIE_MOVE_ON_RAFT) StartRoutine(Catch(zombie));
}

engine::Routine Trap::Catch(engine::Ref<Zombie> zombie) {
    zombie->SetAttractedToTrap(GetTransform().Position());
    const Vec3 destination = zombie->_pNavMeshAgent()->Destination();
    engine::LogMessage("{} dest:({:.2f}, {:.2f}, {:.2f})", _logPrefix, destination.x, destination.y, destination.z);
    engine::LogMessage("{} mag:{}", _logPrefix, DistanceToDestination(*zombie));
    while (DistanceToDestination(*zombie) >= SPRING_DISTANCE) {
        co_await engine::NextFrame();
        // Tested after each wait and before the zombie is used again, since it may have died or
        // been switched off in between.
        if (!IsStillLured(zombie)) co_return;
    }

    // Only now is the trap used up. If the lure ends on the way, it stays primed for the next
    // zombie.
    SetTrapPrimed(false);
    // The agent is switched off before Swallow, so that it doesn't work against the tween that
    // pulls the zombie down.
    zombie->ToggleNavAgent(false);
    for (float left = Swallow(zombie->GetTransform()); left > 0; left -= engine::time::Delta()) {
        co_await engine::NextFrame();
        if (!IsStillLured(zombie)) co_return;
    }
    zombie->Kill();
}

void HBDTrap::OnCreate() {
    // Must come before Trap::OnCreate, whose Load calls SetTrapPrimed, and that takes the starting
    // angle from here. The angles are then kept in the field, as reading them back from a rotation
    // can give different numbers for the same pose.
    _spikeAngles = engine::EulerAngles(_spikes->LocalRotation());
    Trap::OnCreate();
}

void HBDTrap::SetTrapPrimed(bool primed) {
    Trap::SetTrapPrimed(primed);
    // Starts a swing from wherever the spikes are now, so a change in mid-swing doesn't make them
    // jump.
    _trapAnimTime = 1;
    _trapStartAngle = _spikeAngles.x;
    _obstruction->SetEnabled(!primed);
}

void HBDTrap::OnTriggerEnter(engine::Collider& other) {
    engine::LogMessage("{} other:{} tag:{} _trapPrimed:{}", DEBUG_LOG_PREFIX, other.Name(), other.Owner().Tag(),
                       engine::ToText(_pPileTrapSet()));
    Trap::OnTriggerEnter(other);
}

float HBDTrap::Swallow(engine::Transform& zombie) {
    constexpr float SECONDS = 0.25f;
    tween::MoveY(zombie, -0.25f, SECONDS);
    return SECONDS;
}

void HBDTrap::OnFrame() {
    if (!IsBuilt()) return;
    // The time is saved with the trap, so one that was sprung for 5 seconds before a restart needs
    // about 3 more.
    if (!_pPileTrapSet()) _trapTriggeredTimer += engine::time::Delta();
    if (_trapAnimTime > 0) SwingSpikes();
    if (_trapTriggeredTimer > SPIKES_REPRIME_SECONDS) PrimeTrap(true);
}

void HBDTrap::SwingSpikes() {
    const bool isPrimed = _pPileTrapSet();
    // Runs from 1 down to 0: priming lasts a second, springing about 1 / 2.382 = 0.42 seconds.
    _trapAnimTime -= engine::time::Delta() * (isPrimed ? 1 : SPIKES_SPRING_RATE);
    if (_trapAnimTime <= 0) GameManager::ShakeCamera(0.82f, 0.5f, 4);
    // The shorter way round to the target: from 90 degrees to primed it is -90, from 350 it would
    // be +10.
    const float swing = engine::DeltaAngle(_trapStartAngle, isPrimed ? 0 : SPIKES_SPRUNG_DEGREES);
    _spikeAngles.x = _trapStartAngle + swing * engine::Eased(engine::Ease::OUT_BOUNCE, 1 - _trapAnimTime);
    _spikes->SetLocalRotation(engine::Euler(_spikeAngles));
}

void LeafPile::SetTrapPrimed(bool primed) {
    Trap::SetTrapPrimed(primed);
    _leaves->SetActive(primed);
    tween::ShakeRotation(_leaves->GetTransform(), 0.618f, 40, 18, 38.2f);
    tween::PunchScale(_leaves->GetTransform(), Vec3(1), 0.82f);
    _hole->SetEnabled(!primed);
}

float LeafPile::Swallow(engine::Transform& zombie) {
    Billow(_leavesFX, GetTransform(), 0.5f, 3, 5);
    tween::MoveY(zombie, -3.5f, 0.375f);
    // The tween ends after 0.375 seconds, so the zombie is fully down for a moment before Catch
    // kills it.
    return 0.45f;
}

void LeafPile::OnFrame() {
    if (IsBuilt() && !_pPileTrapSet()) _trapTriggeredTimer += engine::time::Delta();
}
