/*
 * Forwards downloads to a single WebRequestQueue held in an optional, and raises that queue's
 * events again as its own. OnInitialise creates the queue, subscribes to it and sets its limit;
 * OnFrame then drives it. The null checks allow calls before OnInitialise: a download gets
 * NO_ACTION and a cancel has no effect.
 */
#include "storage/downloads/global_download_queue.h"

#include "engine/reflection/type_of.h"

using VeltoEngine::ActionQueue;

ENGINE_REGISTER(GlobalDownloadQueue);

int GlobalDownloadQueue::Download(Request request, const GroupId& groupId) {
    return _downloadQueue ? _downloadQueue->SendRequest(std::move(request), groupId) : ActionQueue::NO_ACTION;
}

int GlobalDownloadQueue::DownloadNext(Request request, const GroupId& groupId) {
    return _downloadQueue ? _downloadQueue->SendRequestNext(std::move(request), groupId) : ActionQueue::NO_ACTION;
}

int GlobalDownloadQueue::DownloadNow(Request request, const GroupId& groupId) {
    return _downloadQueue ? _downloadQueue->SendRequestNow(std::move(request), groupId) : ActionQueue::NO_ACTION;
}

void GlobalDownloadQueue::CancelDownload(int downloadId) {
    if (_downloadQueue) _downloadQueue->CancelRequest(downloadId);
}

void GlobalDownloadQueue::CancelDownloads(const GroupId& groupId) {
    if (_downloadQueue) _downloadQueue->CancelRequests(groupId);
}

// A pause asked for before OnInitialise is dropped, not kept for the queue to come.
void GlobalDownloadQueue::PauseDownloads(bool wantPaused, BooleanStateRequests::Source requester) {
    if (_downloadQueue) _downloadQueue->PauseRequests(wantPaused, requester);
}

bool GlobalDownloadQueue::IsAllDownloadsEnded(const GroupId& groupId) const {
    return !_downloadQueue || _downloadQueue->IsAllResponsesReceived(groupId);
}

void GlobalDownloadQueue::OnInitialise() {
    // The subscriptions are made before any request can enter the new queue, so no start or end
    // goes unreported.
    auto& queue = _downloadQueue.emplace("GlobalDownloadQueue");
    queue._pOnRequestSent.Subscribe(this, [this](int id) { _pOnDownloadStarted.Raise(id); });
    queue._pOnResponseReceived.Subscribe(this, [this](int id) { _pOnDownloadEnded.Raise(id); });
    queue._pOnAllResponsesReceived.Subscribe(this, [this] { _pOnAllDownloadsEnded.Raise(); });
    queue.SetMaxConcurrentDownloads(_maxConcurrentDownloads);
}

// This instance stays, with its queue and its subscribers. Only the limit is taken from the
// newcomer, and it is read before the newcomer's owner is destroyed.
bool GlobalDownloadQueue::OnResolveSingletonConflict(GlobalDownloadQueue& newInstance) {
    _maxConcurrentDownloads = newInstance._maxConcurrentDownloads;
    engine::Destroy(newInstance.Owner());
    return true;
}

void GlobalDownloadQueue::OnFrame() {
    if (_downloadQueue) _downloadQueue->Update();
}
