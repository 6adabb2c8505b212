/*
 * Passes a component's requests on: routines and timed calls go to the scheduler, changes of state
 * and phase lists to the world.
 */
#include "engine/scene/component.h"

#include "engine/core/log.h"
#include "engine/reflection/type_info.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace engine {

using detail::Scheduler;

void Component::SetEnabled(bool enabled) {
    // The flag is stored in any case, but the world hears of it only if it changed on a living
    // component that has an object. A constructor can therefore set it freely.
    if (std::exchange(_enabled, enabled) != enabled && _owner && IsAlive()) detail::World::Get().Settle(*this);
}

bool Component::IsActiveAndEnabled() const {
    // Needs an owner, so it cannot be used in a constructor.
    return _enabled && _owner->IsActive();
}

std::string Component::ToString() const {
    return _owner ? fmt::format("{} ({})", _owner->Path(), Type().name) : Type().name;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsAlive() && _owner->IsActive()) return Scheduler::Get().Start(*this, std::move(routine));
    LogWarning("A routine cannot start on {}, which is inactive", ToString());
    // The routine was not moved from, so its frame is destroyed with the parameter and its body
    // never runs.
    return {};
}

void Component::StopAllRoutines() {
    Scheduler::Get().StopRoutines(*this);
}

void Component::CallAfter(std::string name, float seconds, std::function<void()> call) {
    // The interval of 0 is what sets a single call apart from a repeating one.
    Scheduler::Get().AddCall(this, std::move(name), seconds, 0, std::move(call));
}

void Component::CallRepeating(std::string name, float firstSeconds, float intervalSeconds, std::function<void()> call) {
    Scheduler::Get().AddCall(this, std::move(name), firstSeconds, intervalSeconds, std::move(call));
}

void Component::CancelCalls(std::string_view name) {
    Scheduler::Get().CancelCalls(*this, name);
}

void Component::CancelAllCalls() {
    // No name, as opposed to an empty one, stands for all calls.
    Scheduler::Get().CancelCalls(*this, std::nullopt);
}

bool Component::IsCallPending(std::string_view name) const {
    return Scheduler::Get().IsCallPending(*this, name);
}

void Component::LeavePhase(Phase phase) {
    // Marked apart from NOT_LISTED, which is how every component starts out.
    detail::World::Get().LeavePhase(*this, phase, NEVER_LISTED);
}

}  // namespace engine
