#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/system/date_time.h"
#include "utilities/on_demand_event.h"

namespace VeltoEngine {

/// Folds pauses, focus changes and quitting, which come in pairs and in any order, into strictly alternating app-open
/// and app-close events. It also keeps when the app last closed and how long it has been open.
class AppOpenCloseEvents : public engine::Component {
public:
    static constexpr const char* LOG_TAG = "[AppOpenCloseEvents] ";
    static constexpr engine::DateTime INVALID_APP_CLOSED_TIME = engine::DateTime::Earliest();

    static engine::Ref<AppOpenCloseEvents> _pInstance();
    static void EnsureInstance();

    /// Subscribing to either creates the instance. The first open comes in its first frame.
    static OnDemandEvent& _pOnAppOpen();
    static OnDemandEvent& _pOnAppClose();

    /// Each changes only after the event's handlers have run.
    static bool _pHasHandledAppOpen();
    static bool _pHasHandledAppClose();

    static bool _pHasAppClosedTime();
    /// The time since the last close, in this run or an earlier one.
    static engine::TimeSpan _pAppClosedTimeSpan();

    /// Seconds open over all runs.
    static float _pAppOpenLength();
    static engine::TimeSpan _pAppOpenTimeSpan() { return engine::TimeSpan::FromSeconds(_pAppOpenLength()); }
    /// The part of that which a save has stored.
    static float _pSavedAppOpenLength();
    static void _pSavedAppOpenLength(float value);
    /// Seconds open since this process started.
    static double _pRunOpenLength();

    /// Whether a full-screen ad caused the current close. It holds through the handlers of the open that follows.
    static bool _pClosedForPopup();
    static bool _pIsShowingFullScreenAd();
    /// The ad facade answers _pIsShowingFullScreenAd through this, for as long as `owner` lives.
    static void SetFullScreenAdQuery(const engine::Object& owner, std::function<bool()> isShowing);
    /// The game sells nothing.
    static bool _pIsMakingPurchase() { return false; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPauseChanged(bool isPaused) override;
    void OnFocusChanged(bool hasFocus) override;
    void OnQuit() override;
    void OnDestroy() override;

    bool IsInstance() const { return _pInstance() == this; }
    void OnSave();

    static void OnAppOpened(bool checkPopup);
    static void OnAppClosed(bool checkPopup);
    static bool CheckClosingForPopup() { return _pIsShowingFullScreenAd(); }
    static void UpdateAppOpenLength(float dt);

    BOOST_DESCRIBE_CLASS(AppOpenCloseEvents, (engine::Component), (), (), ())
};

}  // namespace VeltoEngine
