#pragma once

#include <memory>

#include "framework/action_queue.h"
#include "framework/boolean_state_requests.h"
#include "storage/downloads/i_web_request.h"

namespace VeltoEngine {

/// Sends web requests in order, a limited number at a time. A request is in flight until it reports its result.
class WebRequestQueue : public engine::Object {
public:
    using GroupId = ActionQueue::GroupId;
    using Request = std::shared_ptr<IWebRequest>;

    explicit WebRequestQueue(std::string name);

    /// Below 0 there is no limit.
    void SetMaxConcurrentDownloads(int maxConcurrent) { _maxConcurrent = maxConcurrent; }

    // Each returns the request's id, or ActionQueue::NO_ACTION for no request.
    int SendRequest(Request request, const GroupId& groupId = {});
    int SendRequestNext(Request request, const GroupId& groupId = {});
    /// Sends inside the call, whatever the limit and the pause.
    int SendRequestNow(Request request, const GroupId& groupId = {});

    /// Frees the request's place, but does not stop one that has been sent.
    void CancelRequest(int downloadId) { _actionQueue.CancelAction(downloadId); }
    /// With no group, forgets every request and raises nothing.
    void CancelRequests(const GroupId& groupId = {});
    bool IsAllResponsesReceived(const GroupId& groupId = {}) const { return _actionQueue.IsAllActionsEnded(groupId); }

    /// The owner calls this once a frame.
    void Update();
    /// Nothing new starts while any requester wants the pause.
    void PauseRequests(bool wantPaused, BooleanStateRequests::Source requester);

    /// Just before the request's Send.
    engine::Event<int> _pOnRequestSent;
    /// Also for a cancelled request.
    engine::Event<int> _pOnResponseReceived;
    engine::Event<> _pOnAllResponsesReceived;

private:
    int AddRequest(Request request, ActionQueue::EActionStart start, const GroupId& groupId);
    bool CanStartNextRequest() const { return _maxConcurrent < 0 || _actionQueue._pActiveCount() < _maxConcurrent; }

    ActionQueue _actionQueue;
    int _maxConcurrent = 1;
    bool _isPaused = false;
    BooleanStateRequests _isPausedRequests{[this](bool state) { _isPaused = state; }, [this] { return _isPaused; }};
};

}  // namespace VeltoEngine
