/*
 * Carries a zombie through one life, from leaving the pool to going back. Behaviours follow one
 * another through OnBehaviourFinish: spawn or cutscene, ground, boarding, then the chase on deck,
 * to which lunges and knock-backs return. A chase that aborts drops the zombie back to the ground.
 * Spikes, falling tiles and fatal blows all end in Kill, which returns it to the pool, whereas a
 * despawn calls ReturnToPool directly and so brings no effects and no horde count. What
 * OnAllocatedFromPool registers, OnReturnToPool must undo, since the object is reused.
 */
#include "characters/zombie/zombie.h"

#include "audio/sound/audio_helper.h"
#include "characters/opening_behaviours.h"
#include "characters/zombie/behaviour_zombie_board_raft.h"
#include "characters/zombie/deck_behaviours.h"
#include "characters/zombie/ground_behaviours.h"
#include "characters/zombie/zombie_manager.h"
#include "engine/canvas/image.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/reflection/type_of.h"
#include "engine/render/effects/particle_system.h"
#include "game/game_manager.h"
#include "game/object_pool.h"
#include "game/tuning/dvr.h"
#include "game/voyage/raft.h"
#include "raft/tiles/tile.h"
#include "ui/tutorial/ftue_controller.h"

using namespace GlobalDefines;

namespace {

constexpr int BLOW_DAMAGE = 1;
constexpr float FALL_SECONDS = 0.4f;
/// A tile that is built this near comes down on a zombie walking below.
constexpr float CRUSH_DISTANCE_SQUARED = 30;
constexpr int MIN_GROAN_PAUSE = 4;
constexpr int MAX_GROAN_PAUSE = 12;

constexpr int MAX_DEATH_EFFECTS = 4;
constexpr float DEATH_EFFECT_SECONDS = 0.75f;
constexpr float BLOOD_HEIGHT = 3;
constexpr float MIN_BLOOD_SECONDS = 8;
constexpr float MAX_BLOOD_SECONDS = 10;

// Gives each voice a pitch from 0.9 to 1.1.
void VaryPitch(const SoundHandle& voice) {
    constexpr float SPREAD = 0.1f;
    // Drawn even without a voice, so that the game plays out the same with and without sound.
    const float pitch = engine::random::Range(1 - SPREAD, 1 + SPREAD);
    if (voice) voice->SetPitch(pitch);
}

}  // namespace

ENGINE_REGISTER(Zombie);

void Zombie::OnInstantiated(PrefabPool& /*pool*/) {
    // Remembered because a zombie may be parented elsewhere during its life; OnReturnToPool puts
    // it back.
    _originalParent = GetTransform().Parent();
    InitialiseAndAddBehaviour<BehaviourZombieAttack>(false);
    InitialiseAndAddBehaviour<BehaviourZombieBoardRaft>(true);
    InitialiseAndAddBehaviour<BehaviourZombieMoveOnRaft>(false);
    InitialiseAndAddBehaviour<BehaviourZombieMoveOnGround>(true);
    InitialiseAndAddBehaviour<BehaviourZombieSpawn>(false);
    InitialiseAndAddBehaviour<BehaviourTakeDamage>(false);
    InitialiseAndAddBehaviour<BehaviourZombieOpeningCutScene>(false);
}

void Zombie::OnAllocatedFromPool() {
    _isInPool = false;
    // Must come before ShowLimbs, which picks the limb from the current health.
    _currentHealth = _maxHealth;
    _attractedToTrap = false;
    SetNavMeshAgentAreaMask(NAV_MESH_GROUND);
    ShowLimbs();
    ToggleFtueArrow(false);
    // The walk on the ground switches the animator off when the zombie is not visible, so a reused
    // one may arrive with it off.
    _animator->SetEnabled(true);

    Tile::_OnAnyTileUnlocked.Subscribe(this, &Zombie::OnTileUnlocked);
    ToggleWorldResetPause(true);
    RegisterWorldResetMember();
    RegisterCullingMember();
    StartRoutine(Groan());
    if (const auto spawner = ZombieManager::_pInstance()) spawner->AddZombie(*this);
}

void Zombie::OnReturnToPool() {
    // Set before the abort below, so that OnAbortBehaviour does not send a pooled zombie walking.
    _isInPool = true;
    // Stops a rise or fall that would go on moving the pooled body.
    engine::tween::Kill(GetTransform());
    AbortCurrentBehaviour();
    StopAllRoutines();
    LeaveRaft();
    GetTransform().SetParent(_originalParent);
    _enemy = nullptr;
    ResetAnimatorLocalTransform();
    ResetAnimatorParams();

    Tile::_OnAnyTileUnlocked.UnsubscribeAll(this);
    ToggleWorldResetPause(false);
    UnRegisterWorldResetMember();
    UnRegisterCullingMember();
    if (const auto spawner = ZombieManager::_pInstance()) spawner->RemoveZombie(*this);
    // Raised last, when the zombie is already off the raft and out of the manager's list.
    _OnAnyReturnedToPool.Raise(*this);
}

void Zombie::ReturnToPool() {
    if (!_isInPool) ObjectPool::ReturnZombieToPool(Owner());
}

void Zombie::OnDestroy() {
    // The count is static and outlives the zombie, so slots it still holds are given back here:
    // with 3 running and 1 held, 2 remain.
    _currentZombieDeathFXCount -= std::exchange(_heldEffectSlots, 0);
    UnRegisterWorldResetMember();
}

// A kill comes through here twice, from Kill and from OnReturnToPool, and zombies that never
// boarded come too, so each step must bear repeating.
void Zombie::LeaveRaft() {
    ToggleNavAgent(false);
    if (const auto raft = GameManager::_pRaft()) {
        raft->OnZombieDeath(this);
        raft->RemoveAgent(_navMeshAgent);
    }
    // The raft no longer lists a horde's last zombie.
    _IsOnRaft = false;
}

void Zombie::OnBehaviourFinish(EBehaviour behaviour) {
    CharacterBase::OnBehaviourFinish(behaviour);
    using enum BehaviourBase::EBehaviour;
    switch (behaviour) {
        case ZOMBIE_SPAWN:
        case ZOMBIE_OPENING_CUTSCENE: TryStartBehaviour(ZOMBIE_MOVE_ON_GROUND); break;
        case ZOMBIE_MOVE_ON_GROUND: TryStartBehaviour(ZOMBIE_BOARD_RAFT); break;
        case ZOMBIE_BOARD_RAFT:
        case ZOMBIE_ATTACK:
        case TAKE_DAMAGE: TryStartBehaviour(ZOMBIE_MOVE_ON_RAFT); break;
        // A finished chase lands here and starts nothing, which leaves a lured zombie walking to
        // its trap.
        default: break;
    }
}

void Zombie::OnAbortBehaviour(EBehaviour behaviour) {
    CharacterBase::OnAbortBehaviour(behaviour);
    if (behaviour != EBehaviour::ZOMBIE_MOVE_ON_RAFT || _isInPool) return;

    LeaveRaft();
    _enemy = nullptr;
    // Moves only the height, so the walk started below can move it across the ground meanwhile.
    // The ease makes it gather speed: halfway through the time it has fallen a quarter of the way.
    engine::tween::MoveY(GetTransform(), GROUND_LEVEL, FALL_SECONDS).SetEase(engine::Ease::IN_QUAD);
    TryStartBehaviour(EBehaviour::ZOMBIE_MOVE_ON_GROUND);
}

void Zombie::ResetWorldPosition(float offsetPosition) {
    const auto raft = GameManager::_pRaft();
    const bool isCarried = raft && GetTransform().IsUnder(raft->GetTransform());
    // A zombie under the raft's transform moves with it; shifting it as well would move it across
    // the deck.
    if (!isCarried) ShiftBack(GetTransform(), offsetPosition);
}

// Has no end of its own: it runs until StopAllRoutines, which a lunge, a hit and the return to the
// pool call.
engine::Routine Zombie::Groan() {
    for (;;) {
        VaryPitch(AudioHelper::PlaySfxFollowTarget(AUDIO_SFX_ZOMBIE, GetTransform()));
        co_await engine::Seconds(static_cast<float>(engine::random::Range(MIN_GROAN_PAUSE, MAX_GROAN_PAUSE)));
    }
}

void Zombie::SetAttractedToTrap(engine::Vec3 trapPos) {
    // Chase stops renewing the destination once it sees this flag. During a horde it ignores the
    // flag and heads for its target again.
    _attractedToTrap = true;
    SetNavAgentDestination(trapPos);
}

void Zombie::ToggleFtueArrow(bool isActive) {
    if (_ftueArrow) _ftueArrow->SetActive(isActive);
}

void Zombie::ShowLimbs() {
    // With a maximum of 3 and a health of 2, only element 1 shows.
    for (int i = 0; i < std::ssize(_limbs); ++i) _limbs[i]->SetActive(i + _currentHealth == _maxHealth);
}

void Zombie::OnTriggerEnter(engine::Collider& other) {
    using enum BehaviourBase::EBehaviour;
    const EBehaviour behaviour = GetBehaviour();
    if (behaviour == NONE || behaviour == ZOMBIE_MOVE_ON_RAFT || behaviour == ZOMBIE_CHASE_HELPER) return;
    if (!other.HasTag(TAG_SPIKES)) return;
    // Counted before Kill, as the coin drops at this zombie's position.
    if (!FtueController::_pIsFtueActive()) CountSpikeKill();
    Kill();
}

void Zombie::OnTriggerStay(engine::Collider& other) {
    // Contact repeats for as long as they touch, but only a chase lets it through, so a lunge
    // under way is not restarted. The next one can start once the chase resumes.
    if (GetBehaviour() != EBehaviour::ZOMBIE_MOVE_ON_RAFT) return;
    if (!other.HasTag(TAG_PLAYER) && !other.HasTag(TAG_HELPER)) return;
    // Whoever it touches becomes the enemy, even if it was chasing someone else.
    _enemy = other.GetComponent<CharacterBase>();
    if (_enemy) TryStartBehaviour(EBehaviour::ZOMBIE_ATTACK, {_enemy});
}

void Zombie::OnAttack() {
    if (!_enemy || GameManager::_pGameState() == GameManager::EGameState::HELICOPTER_RESCUE) return;
    _enemy->TakeDamage(BLOW_DAMAGE, this);
}

void Zombie::OnTileUnlocked(Tile& tile) {
    if (GetBehaviour() != EBehaviour::ZOMBIE_MOVE_ON_GROUND || FtueController::_pIsFtueActive()) return;
    // The limit is about 5.5 units: a tile 5 away gives 25 and kills, one 6 away gives 36 and does
    // not.
    if (engine::LengthSquared(tile.GetTransform().Position() - _pPosition()) <= CRUSH_DISTANCE_SQUARED) Kill();
}

void Zombie::CountSpikeKill() {
    const double killsPerCoin =
        DVR::Get().ZOMBIES_SPIKED_PER_COIN_MULTIPLIER * GameManager::_pRaft()->_pSpikeCoinRewardZombieCount();
    // The count is shared by all zombies. If the product is 6, the sixth kill drops a coin and the
    // count starts again; at 1 or less, every kill does.
    if (++_spikeKillCount < engine::RoundToInt(static_cast<float>(killsPerCoin))) return;
    _spikeKillCount = 0;
    ObjectPool::AllocateCoinFromPool(_pPosition());
}

void Zombie::TakeDamage(int damage, engine::Ref<CharacterBase> attacker) {
    // Keeps a dead zombie from dropping its coins again.
    if (_isInPool || _pIsDead()) return;
    CharacterBase::TakeDamage(damage, attacker);
    ShowLimbs();

    if (!_pIsDead()) {
        TryStartBehaviour(EBehaviour::TAKE_DAMAGE);
        AudioHelper::PlaySfxAtPosition(AUDIO_SFX_PUNCH, _pPosition());
        return;
    }
    for (int i = 0; i < DVR::Get().COIN_DROP_COUNT_ON_ZOMBIE_DEATH; ++i) ObjectPool::AllocateCoinFromPool(_pPosition());
    Kill();
}

void Zombie::Kill() {
    if (_isInPool) return;
    // Spikes and tiles call this directly, with health still left.
    _currentHealth = 0;
    const bool isOnGround = GetBehaviour() == EBehaviour::ZOMBIE_MOVE_ON_GROUND;
    LeaveRaft();
    // Blood from a zombie on the ground stays in the world; otherwise it travels with the raft.
    PlayDeathEffects(isOnGround ? nullptr : &GameManager::_pRaft()->GetTransform());
    if (GameManager::_p_ZombieHoardInProgress()) GameManager::OnZombieKilled();
    ReturnToPool();
}

void Zombie::PlayDeathEffects(engine::Ref<engine::Transform> bloodParent) {
    if (!TryTakeEffectSlot(MAX_DEATH_EFFECTS)) return;
    // The slot is held for 0.75 seconds while the blood stays for 8 to 10, so the cap limits how
    // many deaths start together, not how much blood is on view.
    CallAfter("ZombieDeathFXFinished", DEATH_EFFECT_SECONDS, [this] { ZombieDeathFXFinished(); });
    VaryPitch(AudioHelper::PlaySfxAtPosition(AUDIO_SFX_ZOMBIE_DEATH, _pPosition()));

    const engine::Vec3 position = _pPosition() + engine::UP * BLOOD_HEIGHT;
    if (const auto blood = ObjectPool::AllocateZombieBloodFromPool(position, {}, bloodParent)) {
        ObjectPool::ReturnZombieBloodToPool(blood, engine::random::Range(MIN_BLOOD_SECONDS, MAX_BLOOD_SECONDS));
    }
}

void Zombie::ZombieDeathFXFinished() {
    ReleaseEffectSlot();
    engine::LogMessage("{}_ZombieDeathFXCount: {}", DEBUG_LOG_PREFIX, _currentZombieDeathFXCount);
}

bool Zombie::TryTakeEffectSlot(int limit) {
    if (_currentZombieDeathFXCount >= limit) return false;
    ++_currentZombieDeathFXCount;
    // The zombie's own share of the count, which OnDestroy needs. Both must change together.
    ++_heldEffectSlots;
    return true;
}

void Zombie::ReleaseEffectSlot() {
    --_currentZombieDeathFXCount;
    --_heldEffectSlots;
}
