/*
 * Gives the app one place to queue, cancel, pause and watch downloads. The private hooks,
 * overridden from the singleton base, build the queue and update it, and the public methods act on
 * it. The events pass on what the queue reports.
 */
#pragma once

#include <optional>

#include "framework/velto_mono_singleton.h"
#include "storage/downloads/web_request_queue.h"

/// The app's one WebRequestQueue. Until it is initialised it takes no download and counts as idle.
class GlobalDownloadQueue : public VeltoMonoSingleton<GlobalDownloadQueue> {
public:
    using GroupId = VeltoEngine::WebRequestQueue::GroupId;
    using Request = VeltoEngine::WebRequestQueue::Request;

    int Download(Request request, const GroupId& groupId = {});
    int DownloadNext(Request request, const GroupId& groupId = {});
    int DownloadNow(Request request, const GroupId& groupId = {});
    void CancelDownload(int downloadId);
    void CancelDownloads(const GroupId& groupId = {});
    void PauseDownloads(bool wantPaused, BooleanStateRequests::Source requester);
    bool IsAllDownloadsEnded(const GroupId& groupId = {}) const;

    // For DownloadNow this is raised before the call returns, so a handler sees an id that the
    // caller does not hold yet.
    engine::Event<int> _pOnDownloadStarted;
    engine::Event<int> _pOnDownloadEnded;
    engine::Event<> _pOnAllDownloadsEnded;

private:
    void OnInitialise() override;
    bool OnResolveSingletonConflict(GlobalDownloadQueue& newInstance) override;
    void OnFrame() override;

    /// Read once, at initialisation.
    int _maxConcurrentDownloads = 1;
    // Built in place, because its callbacks hold its address and would not follow a move.
    std::optional<VeltoEngine::WebRequestQueue> _downloadQueue;

    BOOST_DESCRIBE_CLASS(GlobalDownloadQueue, (VeltoMonoSingleton<GlobalDownloadQueue>), (), (),
                         (_maxConcurrentDownloads))
};
