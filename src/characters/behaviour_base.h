#pragma once

#include <functional>
#include <vector>

#include <boost/describe.hpp>

#include "engine/scene/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
}

class CharacterBase;

/// Values of the animators' MoveSpeed.
namespace Gait {
inline constexpr float STAND = 0;
inline constexpr float LURCH = 0.5f;
inline constexpr float WALK = 1;
inline constexpr float RUN = 3;
}  // namespace Gait

/// One thing that a character can be doing. It is made once for its character and then run any number of times, each
/// run lasting from Start until Finish or Abort. What follows a run is up to the character's hooks.
class BehaviourBase : public engine::Object {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourBase] ";

    enum class EBehaviour {
        NONE,
        PLAYER_OPENING_CUT_SCENE,
        PLAYER_MOVE_ON_RAFT,
        PLAYER_ENTER_WHEEL,
        POWERING_WHEEL,
        PLAYER_EXIT_WHEEL,
        JUMP_TO_SAFE_HAVEN,
        JUMP_TO_RAFT,
        MOVE_ON_SAFE_HAVEN,
        ATTACK,
        ZOMBIE_MOVE_ON_RAFT,
        PLAYER_RESCUE,
        REPAIR_SOS_BEACON,
        EJECT_FROM_WHEEL,
        HELPER_WAITING_TO_BE_SAVED,
        HELPER_SAVE,
        HELPER_MOVE_ON_RAFT,
        HELPER_WORK_CLAW,
        HELPER_WORK_WHEEL,
        HELPER_LEFT_FOR_DEAD,
        RESCUED,
        ZOMBIE_ATTACK,
        ZOMBIE_BOARD_RAFT,
        ZOMBIE_MOVE_ON_GROUND,
        ZOMBIE_SPAWN,
        TAKE_DAMAGE,
        ZOMBIE_OPENING_CUTSCENE,
        HELPER_WORK_ARMORY,
        HELPER_OPENING_CUT_SCENE,
        CHARACTER_LEAVE_SAFE_AREA_CUT_SCENE,
        BOARD_HELICOPTER,
        USE_HOOK,
        ZOMBIE_CHASE_HELPER,
        ZOMBIE_RUSH_HAVEN,
        HELPER_LEFT_FOR_DEAD_ON_SAFE_HAVEN,
        HELPER_RESET_LEAF_PILE,
        HELPER_WORK_WOOD_FARM,
        HELPER_WORK_ROPE_FARM,
        HELPER_WORK_METAL_FARM,
        HELPER_RESET_HBD_TRAP,
    };
    BOOST_DESCRIBE_NESTED_ENUM(EBehaviour, NONE, PLAYER_OPENING_CUT_SCENE, PLAYER_MOVE_ON_RAFT, PLAYER_ENTER_WHEEL,
                               POWERING_WHEEL, PLAYER_EXIT_WHEEL, JUMP_TO_SAFE_HAVEN, JUMP_TO_RAFT, MOVE_ON_SAFE_HAVEN,
                               ATTACK, ZOMBIE_MOVE_ON_RAFT, PLAYER_RESCUE, REPAIR_SOS_BEACON, EJECT_FROM_WHEEL,
                               HELPER_WAITING_TO_BE_SAVED, HELPER_SAVE, HELPER_MOVE_ON_RAFT, HELPER_WORK_CLAW,
                               HELPER_WORK_WHEEL, HELPER_LEFT_FOR_DEAD, RESCUED, ZOMBIE_ATTACK, ZOMBIE_BOARD_RAFT,
                               ZOMBIE_MOVE_ON_GROUND, ZOMBIE_SPAWN, TAKE_DAMAGE, ZOMBIE_OPENING_CUTSCENE,
                               HELPER_WORK_ARMORY, HELPER_OPENING_CUT_SCENE, CHARACTER_LEAVE_SAFE_AREA_CUT_SCENE,
                               BOARD_HELICOPTER, USE_HOOK, ZOMBIE_CHASE_HELPER, ZOMBIE_RUSH_HAVEN,
                               HELPER_LEFT_FOR_DEAD_ON_SAFE_HAVEN, HELPER_RESET_LEAF_PILE, HELPER_WORK_WOOD_FARM,
                               HELPER_WORK_ROPE_FARM, HELPER_WORK_METAL_FARM, HELPER_RESET_HBD_TRAP)

    /// What the starter hands over: a wheel, a work tile, a stand point or a victim.
    using Parameters = std::vector<engine::Ref<engine::Object>>;

    virtual EBehaviour _pBehaviour() const = 0;

    void Initialise(CharacterBase& character, bool requiresUpdate);
    /// An override calls the base first. It may end the run before it returns.
    virtual void Start(const Parameters& parameters);
    void Finish();
    void Abort();
    /// Ends the run and cleans up, without the character's hooks, so that nothing follows: for a character that is
    /// going away.
    void Drop();

protected:
    /// Once a frame during a run, if the behaviour was registered for updates.
    virtual void OnUpdate(float /*deltaTime*/) {}
    /// After either ending, and after the character's hook.
    virtual void CleanUp() {}
    /// The character was hit during a run.
    virtual void OnTakeDamage() {}

    bool IsRunning() const { return _isRunning; }
    /// Starts a routine on the character that is stopped when this run ends.
    void StartRoutine(engine::Routine routine);
    /// Calls `next` when the tween completes, unless this run has ended by then.
    void After(engine::Tween tween, std::function<void()> next);
    /// The same for a jump, with the character in its jumping pose until it lands, whatever became of the run.
    void AfterJump(engine::Tween jump, std::function<void()> next);

    engine::Transform& Body() const;
    engine::Animator& Animator() const;
    /// Picks the character's gait by one of the values in Gait, or anything between.
    void SetGait(float gait) const;

    /// The first parameter of the latest start, or none when there is none of that class.
    template <class T>
    engine::Ref<T> FirstParameter() const {
        return _parameters.empty() ? nullptr : _parameters.front().As<T>();
    }

    /// Owns this behaviour, so it is there for as long as the behaviour is.
    CharacterBase* _character = nullptr;

private:
    void Update(float deltaTime);
    void EndRun();
    bool IsStillOn(int run) const { return _isRunning && _run == run; }

    bool _requiresUpdate = false;
    Parameters _parameters;
    bool _isRunning = false;
    int _run = 0;
    std::vector<engine::RoutineHandle> _routines;
};
