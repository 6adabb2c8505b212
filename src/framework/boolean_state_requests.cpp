/*
 * Keeps a list of requests and works out one boolean from it again after each change. Adding,
 * removing, resetting and changing the default all end in RefreshState, which asks GetDesiredState
 * for the decision and calls the setter if the getter reports something else. The decision is not
 * stored, so a value changed from outside stays until the next refresh.
 */
#include "framework/boolean_state_requests.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/log.h"

namespace {

constexpr std::string_view LOG_TAG = "[BooleanStateRequests] ";

}  // namespace

BooleanStateRequests::BooleanStateRequests(DSetState setState, DGetState getState, bool defaultState,
                                           int requestIdFields)
    : _setState(std::move(setState)),
      _getState(std::move(getState)),
      _defaultState(defaultState),
      _requestIdFields(requestIdFields) {
    // Calls the getter, and perhaps the setter, during construction, so both must be ready to use
    // by then.
    ResetState();
}

void BooleanStateRequests::RequestState(bool wantRequest, Source source, int priority, bool wantState) {
    const Request request{source, priority, wantState};
    wantRequest ? AddStateRequest(request) : RemoveStateRequest(request);
}

void BooleanStateRequests::SetDefaultState(bool defaultState) {
    _defaultState = defaultState;
    RefreshState();
}

void BooleanStateRequests::ForEachStateRequest(const std::function<void(Source, int, bool)>& action) const {
    if (!action) return;
    // Walks a copy, so that the action may add or release requests.
    for (const Request& request : std::vector(_requests)) action(request._source, request._priority, request._state);
}

void BooleanStateRequests::ResetState() {
    _requests.clear();
    RefreshState();
}

void BooleanStateRequests::AddStateRequest(const Request& request) {
    if (!request._source) return engine::LogError("{}Can not add request with null source!", LOG_TAG);
    if (const auto held = FindRequest(request); held == _requests.end()) {
        _requests.push_back(request);
    } else if (std::exchange(*held, request) == request) {
        return;
    }
    RefreshState();
}

void BooleanStateRequests::RemoveStateRequest(const Request& request) {
    if (!request._source) engine::LogWarning("{}Removing request with null source!", LOG_TAG);
    const auto held = FindRequest(request);
    if (held == _requests.end()) return;
    _requests.erase(held);
    RefreshState();
}

std::vector<BooleanStateRequests::Request>::iterator BooleanStateRequests::FindRequest(const Request& wanted) {
    // Fields outside the mask are ignored. By default only the source counts, so a source's second
    // request replaces its first; with SOURCE | STATE one source can hold a request for on and
    // another for off.
    return std::ranges::find_if(_requests, [&](const Request& held) {
        return (!(_requestIdFields & SOURCE) || held._source == wanted._source) &&
               (!(_requestIdFields & PRIORITY) || held._priority == wanted._priority) &&
               (!(_requestIdFields & STATE) || held._state == wanted._state);
    });
}

bool BooleanStateRequests::GetDesiredState() {
    std::erase_if(_requests, [](const Request& request) { return !request._source; });
    // Starts below ordinary priorities with the default state, which is therefore the answer when
    // there are no requests.
    Request best{nullptr, std::numeric_limits<int>::min(), _defaultState};
    bool isConflict = false;
    for (const Request& request : _requests) {
        if (request._priority > best._priority) {
            best = request;
            // A higher priority makes disagreement below it irrelevant: on and off at 5 conflict,
            // but a later request at 7 clears that and decides alone.
            isConflict = false;
        } else if (request._priority == best._priority && request._state != best._state) {
            isConflict = true;
        }
    }
    return isConflict ? ResolveConflict(best._priority) : best._state;
}

void BooleanStateRequests::RefreshState() {
    const bool desired = GetDesiredState();
    if (desired != _getState()) _setState(desired);
}
