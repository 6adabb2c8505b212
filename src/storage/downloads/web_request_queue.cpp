/*
 * Turns web requests into actions of an ActionQueue, which keeps their order and their ids.
 * AddRequest gives each action a way to send and a way to learn of the result, and the result
 * completes the action. Update lets waiting requests start while the pause and the limit allow it,
 * and the queue's events are raised again under request names.
 */
#include "storage/downloads/web_request_queue.h"

namespace VeltoEngine {

WebRequestQueue::WebRequestQueue(std::string name) : _actionQueue(std::move(name)) {
    _actionQueue._pOnActionStarted.Subscribe(this, [this](int id) { _pOnRequestSent.Raise(id); });
    _actionQueue._pOnActionEnded.Subscribe(this, [this](int id) { _pOnResponseReceived.Raise(id); });
    _actionQueue._pOnAllActionsEnded.Subscribe(this, [this] { _pOnAllResponsesReceived.Raise(); });
}

int WebRequestQueue::SendRequest(Request request, const GroupId& groupId) {
    return AddRequest(std::move(request), ActionQueue::EActionStart::LAST, groupId);
}

int WebRequestQueue::SendRequestNext(Request request, const GroupId& groupId) {
    return AddRequest(std::move(request), ActionQueue::EActionStart::NEXT, groupId);
}

int WebRequestQueue::SendRequestNow(Request request, const GroupId& groupId) {
    return AddRequest(std::move(request), ActionQueue::EActionStart::NOW, groupId);
}

void WebRequestQueue::CancelRequests(const GroupId& groupId) {
    groupId ? _actionQueue.CancelActions(groupId) : _actionQueue.Reset();
}

void WebRequestQueue::Update() {
    // Passed as a callable, so the active count can be read afresh as requests start. With a limit
    // of 2, one active request leaves room for another; a limit of 0 leaves none.
    _actionQueue.DoActions([this] { return !_isPaused && CanStartNextRequest(); });
}

void WebRequestQueue::PauseRequests(bool wantPaused, BooleanStateRequests::Source requester) {
    _isPausedRequests.RequestState(wantPaused, requester);
}

int WebRequestQueue::AddRequest(Request request, ActionQueue::EActionStart start, const GroupId& groupId) {
    // Must come first, as the request is dereferenced below for its text.
    if (!request) return ActionQueue::NO_ACTION;
    // Captures by reference, so it is valid only during this call, while the send callback keeps
    // its own share of the request. Naming this queue as owner ends the subscription with the
    // queue, whose address the handler uses.
    const auto awaitResult = [&](int id) {
        request->_pOnResult(*this, [this, id] { _actionQueue.OnActionComplete(id); });
    };
    return _actionQueue.AddAction([request] { request->Send(); }, awaitResult, true, request->ToString(), groupId,
                                  start);
}

}  // namespace VeltoEngine
