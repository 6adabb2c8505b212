#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/system/date_time.h"
#include "framework/startup/initialisation_proxy.h"

namespace engine {
class WebRequest;
}

namespace VeltoEngine {

/// A clock anchored to a web server's date, so that changing the device's date fools it only until the next sync.
/// All times are local.
class InternetTime : public engine::Component, public InitialisationProxy::ITarget {
public:
    static constexpr const char* LOG_TAG = "[InternetTime] ";

    static bool _pHasInternetTime();
    /// With no internet time these log an error and answer the earliest date.
    static engine::DateTime _pInternetNow();
    static engine::DateTime _pInternetToday() { return _pInternetNow().Date(); }
    static engine::DateTime _pDeviceNow() { return engine::DateTime::Now(); }
    static engine::DateTime _pDeviceToday() { return _pDeviceNow().Date(); }
    /// Internet time where there is some, else the device's.
    static engine::DateTime _pFallbackNow();
    static engine::DateTime _pFallbackToday() { return _pFallbackNow().Date(); }

    /// Starts the first sync. Its end, good or bad, turns on the periodic and resume syncs.
    void Init(std::function<void()> onComplete = {});
    /// Starts a sync. It always ends, and a failed one keeps the earlier server date.
    void GetInternetTime(std::function<void()> onComplete = {});
    /// Syncs in the next frame, once initialised.
    void RequestServerTimeSync() { _wantServerTimeSync = true; }
    void ScheduleServerTimeSync() { _serverTimeSyncTimer = _serverTimeSyncPeriodSecs; }
    void OnServerTimeSyncComplete() { ScheduleServerTimeSync(); }
    engine::DateTime GetNow(bool fallback) const;

    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState value) override { _initState = value; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPauseChanged(bool isPaused) override;

    void UpdateServerTimeSync(float dt);
    engine::Routine Sync(std::function<void()> onComplete);
    void TakeServerTime(const engine::WebRequest& request, engine::DateTime requestTime);

    EInitializeType _initType = EInitializeType::AWAKE;
    /// Answers the device's time, and counts that as having internet time.
    bool _useDeviceTime = false;
    /// 0 or less for no periodic sync.
    float _serverTimeSyncPeriodSecs = 0;
    /// How long start-up waits for the first sync; 0 or less waits until it ends.
    float _initWaitTimeout = 0;
    /// An HTTPS address whose answers carry a date header. With none, every sync fails.
    std::string _timeServerUrl;

    bool _isInitialised = false;
    float _serverTimeSyncTimer = 0;
    bool _wantServerTimeSync = false;
    bool _hasValidCachedTimeData = false;
    /// The device time at which `_cachedServerTime` held.
    engine::DateTime _cachedDeviceTime;
    engine::DateTime _cachedServerTime;
    bool _wasPaused = false;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;
    double _initStartTime = 0;

    BOOST_DESCRIBE_CLASS(InternetTime, (engine::Component), (), (),
                         (_initType, _useDeviceTime, _serverTimeSyncPeriodSecs, _initWaitTimeout, _timeServerUrl))
};

}  // namespace VeltoEngine
