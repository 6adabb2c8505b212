#pragma once

#include <array>
#include <functional>
#include <string>

#include <boost/describe.hpp>

#include "engine/scene/routine.h"
#include "engine/scene/scene_member.h"

namespace engine {

class Collider;

/// A piece of behaviour on a scene object. The fields that it lists in BOOST_DESCRIBE_CLASS are set from content and
/// copied on instantiation; the member functions listed there can be called by name. Put ENGINE_REGISTER(Class) in
/// its source file. A constructor only sets fields: the component has no object until OnCreate.
class Component : public SceneMember {
public:
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    std::string ToString() const override;

    /// Runs `routine` to its first wait before returning. On an inactive object it is dropped with a warning.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// A timed call, in game time. It survives deactivation and StopAllRoutines, but not destruction, and several
    /// may be pending under one name.
    void CallAfter(std::string name, float seconds, std::function<void()> call);
    void CallRepeating(std::string name, float firstSeconds, float intervalSeconds, std::function<void()> call);
    void CancelCalls(std::string_view name);
    void CancelAllCalls();
    bool IsCallPending(std::string_view name) const;

    // Contacts, which physics reports to every component of both objects.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}

protected:
    /// Once, when the object is first active, even if the component is disabled.
    virtual void OnCreate() {}
    /// Whenever IsActiveAndEnabled becomes true, after OnCreate.
    virtual void OnEnable() {}
    /// Once, before the first OnFrame.
    virtual void OnStart() {}
    /// Whenever IsActiveAndEnabled becomes false, also before OnDestroy.
    virtual void OnDisable() {}
    /// Only if OnCreate ran. Refs to the component are still good.
    virtual void OnDestroy() {}
    /// This object or one of its ancestors has a new parent.
    virtual void OnParentChanged() {}

    // The application's life, reported to every component whose OnCreate has run.
    virtual void OnPauseChanged(bool /*isPaused*/) {}
    virtual void OnFocusChanged(bool /*hasFocus*/) {}
    virtual void OnQuit() {}

private:
    friend class SceneObject;
    friend class detail::Scheduler;
    friend class detail::World;

    enum Phase { PHYSICS_STEP, FRAME, LATE_FRAME, IMMEDIATE_GUI, PHASE_COUNT };

    // Override any of these to be called in that phase. The defaults take the component off the phase's list, which
    // is why idle components cost nothing, and why an override cannot call them.
    virtual void OnPhysicsStep() { LeavePhase(PHYSICS_STEP); }
    virtual void OnFrame() { LeavePhase(FRAME); }
    virtual void OnLateFrame() { LeavePhase(LATE_FRAME); }
    virtual void OnImmediateGui() { LeavePhase(IMMEDIATE_GUI); }
    void LeavePhase(Phase phase);

    static constexpr int NOT_LISTED = -1;
    static constexpr int NEVER_LISTED = -2;

    bool _enabled = true;
    bool _isCreated = false;
    bool _isRunning = false;
    bool _hasStarted = false;
    bool _hasRoutines = false;
    std::array<int, PHASE_COUNT> _phaseSlots{NOT_LISTED, NOT_LISTED, NOT_LISTED, NOT_LISTED};
    int _indexSlot = NOT_LISTED;

    BOOST_DESCRIBE_CLASS(Component, (), (), (), (_enabled))
};

}  // namespace engine
