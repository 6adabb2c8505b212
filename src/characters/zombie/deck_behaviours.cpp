/*
 * Drives a zombie on the raft's deck: it chases a survivor, lunges on contact and reels back when
 * hit. A chase is the resting state. Zombie::OnTriggerStay breaks it off for a lunge and
 * Zombie::TakeDamage for a knock-back, and when either finishes, Zombie::OnBehaviourFinish starts
 * a fresh chase. The nav agent moves the body only during the chase; the other two switch it off
 * and move or turn the body themselves, so the chase has to switch it on again.
 */
#include "characters/zombie/deck_behaviours.h"

#include "audio/haptics/haptic_manager.h"
#include "characters/moves.h"
#include "characters/zombie/zombie.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "game/game_manager.h"
#include "game/object_pool.h"
#include "game/voyage/raft.h"
#include "raft/stations/sos_beacon.h"
#include "ui/tutorial/ftue_controller.h"

using engine::Vec3;
using namespace GlobalDefines;

namespace {

// An agent moving at 2 units a second gives a gait of 0.2.
constexpr float GAIT_PER_SPEED = 0.1f;

constexpr float ATTACK_SECONDS = 1;
constexpr float ATTACK_TURN_RATE = 3;

// Checked against the same running count as deaths, whose limit is 4. With three effects running,
// a hit goes without while a death still gets the last slot.
constexpr int MAX_HIT_EFFECTS = 3;
constexpr float HIT_SHAKE = 4;
constexpr float HIT_SHAKE_SECONDS = 0.5f;
constexpr float HIT_SHAKE_FREQUENCY = 5;
constexpr float MIN_HIT_EFFECT_SECONDS = 2;
constexpr float MAX_HIT_EFFECT_SECONDS = 3;
constexpr float KNOCK_BACK_DISTANCE = 4;
// Greater than the knock-back, so the spot where the zombie stands, 4 units from the point
// searched, lies within this distance.
constexpr float KNOCK_BACK_SEARCH_DISTANCE = 5;
constexpr Moves::Arc KNOCK_BACK{2, 0.25f};

/// The tutorial points zombies out once their coins are needed for the beacon.
bool IsWantedByTutorial() {
    const auto beacon = engine::FindInScene<SosBeacon>();
    return beacon && FtueController::_pIsFtueActive() && beacon->_pIsUnlocked();
}

}  // namespace

void BehaviourZombieMoveOnRaft::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    auto& zombie = dynamic_cast<Zombie&>(*_character);
    zombie.SetNavAgentSpeed(zombie._pMoveSpeedOnRaft());
    if (IsWantedByTutorial()) zombie.ToggleFtueArrow(true);
    zombie.ResetAnimatorLocalTransformOverTime();
    GameManager::_pRaft()->AddAgent(zombie._pNavMeshAgent(), true);
    zombie.ToggleNavAgent(true);

    const auto target = ChooseTarget();
    if (!target || !zombie.Owner().IsActive()) {
        engine::LogError("{} No target character found!", DEBUG_LOG_PREFIX);
        return Finish();
    }
    // Marks the survivor as taken: IsTakenByAnother reads this on the other zombies.
    zombie.SetEnemy(target);
    StartRoutine(Chase(zombie, target));
}

engine::Ref<CharacterBase> BehaviourZombieMoveOnRaft::ChooseTarget() const {
    const auto player = GameManager::_pPlayer();
    if (FtueController::_pIsFtueActive()) return player;

    auto candidates = GameManager::_pHelpersOnRaft();
    candidates.insert(candidates.begin(), player);
    std::erase_if(candidates, [this](const auto& each) { return !each || IsTakenByAnother(each); });
    // ranges::min needs at least one element. When everyone is taken, the player is chased by more
    // than one.
    if (candidates.empty()) return player;
    // Squared distances keep the order: 9 beats 16 as 3 beats 4. On a tie the first wins, which is
    // the player if still listed.
    return std::ranges::min(candidates, {}, [this](const auto& each) {
        return engine::LengthSquared(each->_pPosition() - Body().Position());
    });
}

bool BehaviourZombieMoveOnRaft::IsTakenByAnother(engine::Ref<CharacterBase> survivor) const {
    return std::ranges::any_of(GameManager::_pRaft()->_pZombiesOnRaft(), [&](const auto& other) {
        // Skips itself, or the enemy it kept from its last chase would count as taken.
        return other && other != _character && other->_pEnemy() == survivor;
    });
}

engine::Routine BehaviourZombieMoveOnRaft::Chase(engine::Ref<Zombie> zombie, engine::Ref<CharacterBase> target) {
    const auto agent = zombie->_pNavMeshAgent();
    for (;;) {
        // Waiting first keeps an abort out of Start, where it would chain round through boarding without end.
        co_await engine::NextFrame();
        const bool isLured = zombie->_attractedToTrap && !GameManager::_p_ZombieHoardInProgress();
        // Finishing leaves the agent on its way to the trap, as nothing here overwrites the
        // destination any more.
        if (zombie->_pIsDead() || isLured) co_return Finish();
        // Comes before the mesh test, so that a zombie paused for a world reset is not aborted.
        if (zombie->IsAgentPausedForReset()) continue;
        if (!agent->IsOnMesh()) co_return Abort();

        SetGait(GAIT_PER_SPEED * glm::length(agent->Velocity()));
        // Renewed each frame because the target moves. If the target is gone, the last destination
        // stands.
        if (target) zombie->SetNavAgentDestination(target->_pPosition());
    }
}

void BehaviourZombieAttack::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    if (!parameters.empty()) _targetCharacter = FirstParameter<CharacterBase>();
    if (!_targetCharacter) return Finish();
    _character->StopAllRoutines();
    StartRoutine(Attack());
}

engine::Routine BehaviourZombieAttack::Attack() {
    _character->ToggleNavAgent(false);
    _character->ResetAnimatorLocalTransformOverTime();
    Animator().SetBool(ANIM_IS_ATTACKING, true);
    // Ends early if the target disappears.
    for (float left = ATTACK_SECONDS; left > 0 && _targetCharacter;) {
        // Flattened, so that a target higher or lower does not tilt the body.
        const Vec3 toTarget = Moves::AtHeight(_targetCharacter->_pPosition() - Body().Position(), 0);
        Moves::TurnTowards(Body(), toTarget, ATTACK_TURN_RATE * engine::time::Delta());
        left -= engine::time::Delta();
        co_await engine::NextFrame();
    }
    Finish();
}

void BehaviourZombieAttack::CleanUp() {
    Animator().SetBool(ANIM_IS_ATTACKING, false);
}

void BehaviourTakeDamage::Start(const Parameters& parameters) {
    BehaviourBase::Start(parameters);
    _deathFX = dynamic_cast<Zombie&>(*_character).TryTakeEffectSlot(MAX_HIT_EFFECTS);
    if (_deathFX) PlayEffects();

    _character->StopAllRoutines();
    _character->ToggleNavAgent(false);
    Animator().SetTrigger(ANIM_TAKE_DAMAGE);

    const Vec3 behind = Body().Position() - Body().Forward() * KNOCK_BACK_DISTANCE;
    const auto landing = Moves::FindDeckPoint(behind, KNOCK_BACK_SEARCH_DISTANCE);
    // With no deck to land on, it skips the reel and goes straight back to the chase.
    if (!landing) return Finish();
    _knockBack = Moves::JumpAboard(Body(), *landing, KNOCK_BACK);
    After(_knockBack, [this] { Finish(); });
}

void BehaviourTakeDamage::PlayEffects() const {
    GameManager::ShakeCamera(HIT_SHAKE, HIT_SHAKE_SECONDS, HIT_SHAKE_FREQUENCY);
    HapticManager::DoHaptic(eHapticType::MEDIUM_IMPACT);
    if (const auto effect = ObjectPool::AllocateZombieHitPfxFromPool(Body().Position() + engine::UP)) {
        // The particles may outlast the slot, which CleanUp gives back.
        const float seconds = engine::random::Range(MIN_HIT_EFFECT_SECONDS, MAX_HIT_EFFECT_SECONDS);
        ObjectPool::ReturnZombieHitPfxToPool(effect, seconds);
    }
}

void BehaviourTakeDamage::CleanUp() {
    _knockBack.Kill();
    // The exchange clears the flag, so a second call cannot release the slot twice.
    if (std::exchange(_deathFX, false)) dynamic_cast<Zombie&>(*_character).ReleaseEffectSlot();
}
