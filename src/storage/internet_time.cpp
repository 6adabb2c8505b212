/*
 * Keeps a server date together with the device time at which it held, and works out the present
 * time from the two. Sync fetches the date over the web, and TakeServerTime stores the pair if the
 * answer is usable. Syncs start from Init, and after that from a timer or a return from the
 * background, both of which raise a flag that OnFrame acts on. Static getters read the latest
 * instance, and differ in what they do when there is no server time.
 */
#include "storage/internet_time.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/web_request.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(VeltoEngine::InternetTime);

namespace VeltoEngine {

using engine::DateTime;

namespace {

constexpr double SYNC_TIMEOUT_SECONDS = 10;

/// The last one created.
engine::Ref<InternetTime> _instance;

void WarnSyncFailed(std::string_view reason) {
    engine::LogWarning("{}GetInternetTime: Error: {}", InternetTime::LOG_TAG, reason);
}

DateTime ReportNoTime() {
    engine::LogError("{}GetNow: No valid time data", InternetTime::LOG_TAG);
    return DateTime::Earliest();
}

}  // namespace

bool InternetTime::_pHasInternetTime() {
    // Device time mode counts as having time even before any sync.
    return _instance && (_instance->_hasValidCachedTimeData || _instance->_useDeviceTime);
}

DateTime InternetTime::_pInternetNow() {
    return _instance ? _instance->GetNow(false) : ReportNoTime();
}

DateTime InternetTime::_pFallbackNow() {
    if (_instance) return _instance->GetNow(true);
    engine::LogWarning("{}No InternetTime instance", LOG_TAG);
    return _pDeviceNow();
}

void InternetTime::Init(std::function<void()> onComplete) {
    // Runs after a failed sync too, so a failure at start-up does not hold back the later ones.
    GetInternetTime([this, onComplete = std::move(onComplete)] {
        _isInitialised = true;
        if (onComplete) onComplete();
    });
}

void InternetTime::GetInternetTime(std::function<void()> onComplete) {
    StartRoutine(Sync(std::move(onComplete)));
}

DateTime InternetTime::GetNow(bool fallback) const {
    if (_useDeviceTime) return _pDeviceNow();
    // Adds the device time passed since the sync. If the server said 12:00:00 when the device
    // showed 12:05:00, then at 12:06:30 on the device the answer is 12:01:30.
    if (_hasValidCachedTimeData) return _cachedServerTime + (_pDeviceNow() - _cachedDeviceTime);
    return fallback ? _pDeviceNow() : ReportNoTime();
}

void InternetTime::OnStartInitialising() {
    _initState = InitialisationState::INITIALISING;
    _initStartTime = engine::time::RealSinceStart();
    // Only this type makes start-up wait for the sync. The others report FINISHED at once, even if
    // a sync of theirs is still running.
    if (_initType == EInitializeType::INIT_FACADE) {
        Init([this] { _initState = InitialisationState::FINISHED; });
    } else {
        _initState = InitialisationState::FINISHED;
    }
}

InitialisationState InternetTime::OnUpdateInitialising() {
    if (_initWaitTimeout > 0 && engine::time::RealSinceStart() - _initStartTime > _initWaitTimeout) {
        engine::LogWarning("{}Initialization timed out after {} seconds", LOG_TAG, engine::ToText(_initWaitTimeout));
        // Ends only the waiting. The sync goes on and can still set the clock later.
        _initState = InitialisationState::FINISHED;
    }
    return _initState;
}

void InternetTime::OnCreate() {
    _instance = this;
    Owner().KeepAcrossLoads();
    if (_initType == EInitializeType::AWAKE) Init();
}

void InternetTime::OnStart() {
    if (_initType == EInitializeType::START) Init();
}

void InternetTime::OnFrame() {
    // Holds back flagged and timed syncs until the first one has ended.
    if (_isInitialised) UpdateServerTimeSync(engine::time::UnscaledDelta());
}

void InternetTime::OnPauseChanged(bool isPaused) {
    if (isPaused) {
        _wasPaused = true;
    } else if (_wasPaused && _isInitialised) {
        RequestServerTimeSync();
    }
}

void InternetTime::UpdateServerTimeSync(float dt) {
    if (_serverTimeSyncTimer > 0) {
        // Stopping at exactly 0 lets the next line see the end: 0.2 left and a frame of 0.5 give
        // 0, not -0.3. A timer at 0 is off until a sync ends and sets it again, so the period runs
        // from the end of one sync to the start of the next.
        _serverTimeSyncTimer = std::max(_serverTimeSyncTimer - dt, 0.0f);
        if (_serverTimeSyncTimer == 0) RequestServerTimeSync();
    }
    // Reads and clears the flag together, so several requests before a frame lead to one sync.
    if (std::exchange(_wantServerTimeSync, false)) GetInternetTime();
}

// The callback is taken by value, because the routine outlives the call that started it and a
// reference could dangle across the waits.
engine::Routine InternetTime::Sync(std::function<void()> onComplete) {
    const DateTime requestTime = _pDeviceNow();
    const double deadline = engine::time::RealSinceStart() + SYNC_TIMEOUT_SECONDS;
    engine::WebRequest request = engine::WebRequest::Get(_timeServerUrl);
    request.Send();
    while (!request.IsDone() && engine::time::RealSinceStart() < deadline) co_await engine::NextFrame();

    // An answer first seen after the deadline, as on a return from the background, is too old to set the clock by.
    if (engine::time::RealSinceStart() >= deadline) {
        WarnSyncFailed("Request timed out");
    } else {
        TakeServerTime(request, requestTime);
    }
    // Reached on success, error and timeout alike, so the timer is set again and the callback runs
    // in each case.
    OnServerTimeSyncComplete();
    if (onComplete) onComplete();
}

void InternetTime::TakeServerTime(const engine::WebRequest& request, DateTime requestTime) {
    if (request.HasError()) return WarnSyncFailed(request.Error());
    const auto serverTime = DateTime::ParseHttpDate(request.ResponseHeader("date").value_or(""));
    if (!serverTime) return WarnSyncFailed("Missing or malformed date header");

    // Stored only once every check has passed, so a failed sync leaves the earlier pair whole. For
    // a request sent at 10:00:00 and answered at 10:00:04, the date is paired with 10:00:02.
    _cachedServerTime = *serverTime;
    // The date is taken to hold at the middle of the round trip.
    _cachedDeviceTime = requestTime + (_pDeviceNow() - requestTime) / 2;
    _hasValidCachedTimeData = true;
}

}  // namespace VeltoEngine
