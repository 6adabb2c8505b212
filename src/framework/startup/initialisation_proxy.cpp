/*
 * Passes the start-up calls of a queued job on to a target component and takes the target's
 * answers as its own state. Creation resolves the target and resets its state before the base
 * class queues the proxy.
 */
#include "framework/startup/initialisation_proxy.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"

namespace {

constexpr std::string_view LOG_TAG = "[InitialisationProxy] ";

}  // namespace

ENGINE_REGISTER(InitialisationProxy);

bool InitialisationProxy::IsProxied(const engine::Component& script) {
    // Compares addresses, so a second component of the same class on the object does not match.
    return std::ranges::any_of(script.GetComponents<InitialisationProxy>(),
                               [&](const auto proxy) { return proxy->_targetScript == &script; });
}

void InitialisationProxy::OnCreate() {
    _target = _targetScript.As<ITarget>();
    if (_target) {
        _target->_pInitialisationState(InitialisationState::WAITING_TO_START);
    } else if (_targetScript) {
        // Leaves before the base's OnCreate, so this proxy does not queue itself. One with no
        // target script is queued, and finishes at its first start.
        return engine::LogError("{}Target script '{}' does not implement ITarget interface", LOG_TAG,
                                _targetScript->ToString());
    } else {
        engine::LogError("{}'{}' has no target script", LOG_TAG, Name());
    }
    InitialisationObject::OnCreate();
}

void InitialisationProxy::OnDestroy() {
    if (_target) _target->_pInitialisationState(InitialisationState::FINISHED);
    InitialisationObject::OnDestroy();
}

// With no target, or none any more, there is nothing to wait for.
void InitialisationProxy::startInitialising() {
    if (_target) _target->OnStartInitialising();
    _currentState = _target ? _target->_pInitialisationState() : InitialisationState::FINISHED;
}

InitialisationState InitialisationProxy::updateInitialisation() {
    return _target ? _target->OnUpdateInitialising() : InitialisationState::FINISHED;
}
