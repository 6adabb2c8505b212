/*
 * Turns start, focus, pause, quit and destruction into app-open and app-close events, and measures
 * how long the app is open. One component, kept across scene loads, receives the signals, while
 * the state lives at namespace scope so that the static accessors work without it. Two flags make
 * the events alternate, because one change can arrive as several signals. Open time gathers in
 * memory each frame and joins the saved total when the game saves.
 */
#include "services/app/app_open_close_events.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "storage/internet_time.h"
#include "storage/save_data/player_prefs_value.h"
#include "storage/save_data/save_data_facade.h"

ENGINE_REGISTER(VeltoEngine::AppOpenCloseEvents);

namespace VeltoEngine {
namespace {

engine::Ref<AppOpenCloseEvents> _instance;
OnDemandEvent _onAppOpen(&AppOpenCloseEvents::EnsureInstance);
OnDemandEvent _onAppClose(&AppOpenCloseEvents::EnsureInstance);
// Both start false, so whichever event comes first in a run is accepted.
bool _hasHandledAppOpen = false;
bool _hasHandledAppClose = false;
bool _isClosedForPopup = false;
/// The next frame is not counted, as it would include the time spent closed.
bool _wasJustResumed = false;

PlayerPrefsValue<engine::DateTime> _appClosedTime{"AOCE_ACT", PlayerPrefsUtils::GetDateTime,
                                                  PlayerPrefsUtils::SetDateTime,
                                                  AppOpenCloseEvents::INVALID_APP_CLOSED_TIME, false};
PlayerPrefsValue<float> _savedAppOpenLength{"AOCE_SAOL", engine::preferences::GetFloat, engine::preferences::SetFloat,
                                            0.0f, true};
float _appOpenLengthSinceSave = 0;
double _runOpenLength = 0;

engine::Ref<const engine::Object> _adQueryOwner;
std::function<bool()> _isShowingFullScreenAd;

}  // namespace

engine::Ref<AppOpenCloseEvents> AppOpenCloseEvents::_pInstance() {
    return _instance;
}

void AppOpenCloseEvents::EnsureInstance() {
    if (!_instance) engine::SceneObject::Create("AppOpenCloseEvents").AddComponent<AppOpenCloseEvents>();
}

OnDemandEvent& AppOpenCloseEvents::_pOnAppOpen() {
    return _onAppOpen;
}

OnDemandEvent& AppOpenCloseEvents::_pOnAppClose() {
    return _onAppClose;
}

bool AppOpenCloseEvents::_pHasHandledAppOpen() {
    return _hasHandledAppOpen;
}

bool AppOpenCloseEvents::_pHasHandledAppClose() {
    return _hasHandledAppClose;
}

bool AppOpenCloseEvents::_pHasAppClosedTime() {
    return _appClosedTime._pValue() != INVALID_APP_CLOSED_TIME;
}

engine::TimeSpan AppOpenCloseEvents::_pAppClosedTimeSpan() {
    // Meaningful only when _pHasAppClosedTime() is true; otherwise it measures from the marker for
    // an unknown time.
    return InternetTime::_pFallbackNow() - _appClosedTime._pValue();
}

float AppOpenCloseEvents::_pAppOpenLength() {
    return _pSavedAppOpenLength() + _appOpenLengthSinceSave;
}

float AppOpenCloseEvents::_pSavedAppOpenLength() {
    return _savedAppOpenLength._pValue();
}

void AppOpenCloseEvents::_pSavedAppOpenLength(float value) {
    _savedAppOpenLength._pValue(value);
}

double AppOpenCloseEvents::_pRunOpenLength() {
    return _runOpenLength;
}

bool AppOpenCloseEvents::_pClosedForPopup() {
    return _isClosedForPopup;
}

bool AppOpenCloseEvents::_pIsShowingFullScreenAd() {
    // The owner is tested first, so that the function, which is empty until a query is set, is not
    // called without one.
    return _adQueryOwner && _isShowingFullScreenAd();
}

void AppOpenCloseEvents::SetFullScreenAdQuery(const engine::Object& owner, std::function<bool()> isShowing) {
    _adQueryOwner = owner;
    _isShowingFullScreenAd = std::move(isShowing);
}

void AppOpenCloseEvents::OnCreate() {
    if (_instance) {
        engine::LogError("{}Singleton instance already exists", LOG_TAG);
        // Destroying a duplicate runs its own callbacks too. The IsInstance() checks in them keep
        // it from raising events or clearing the real instance.
        engine::Destroy(this);
        return;
    }
    _instance = this;
    Owner().KeepAcrossLoads();
    SaveData::SaveDataFacade::_pOnSave().Subscribe(this, &AppOpenCloseEvents::OnSave);
}

void AppOpenCloseEvents::OnStart() {
    if (IsInstance()) OnAppOpened(false);
}

void AppOpenCloseEvents::OnFrame() {
    if (IsInstance()) UpdateAppOpenLength(engine::time::UnscaledDelta());
}

void AppOpenCloseEvents::OnPauseChanged(bool isPaused) {
    // A pause counts as lost focus. When both signals arrive, the second finds its event already
    // handled and does nothing.
    OnFocusChanged(!isPaused);
}

void AppOpenCloseEvents::OnFocusChanged(bool hasFocus) {
    if (!IsInstance()) return;
    if (hasFocus) {
        OnAppOpened(true);
    } else {
        OnAppClosed(true);
    }
}

void AppOpenCloseEvents::OnQuit() {
    if (IsInstance()) OnAppClosed(false);
}

void AppOpenCloseEvents::OnDestroy() {
    if (!IsInstance()) return;
    // Cleared first, so close handlers already find no instance. After a quit the close has been
    // handled, and the call below raises nothing.
    _instance = nullptr;
    OnAppClosed(false);
}

void AppOpenCloseEvents::OnSave() {
    // Saved before the reset, or the unsaved part would be lost: 100 saved and 20 pending become
    // 120 and 0, and the total stays 120.
    _pSavedAppOpenLength(_pAppOpenLength());
    _appOpenLengthSinceSave = 0;
}

void AppOpenCloseEvents::OnAppOpened(bool checkPopup) {
    if (_hasHandledAppOpen) return;
    _wasJustResumed = true;
    // The popup mark from the last close lasts through the open handlers, then is cleared. A start
    // drops it beforehand.
    _isClosedForPopup = _isClosedForPopup && checkPopup;
    _onAppOpen.Raise();
    _isClosedForPopup = false;
    // The flags change after the handlers, which therefore still see the open as unhandled. The
    // closed time is also still that of the last close, so they can work out the time away.
    _hasHandledAppOpen = true;
    _hasHandledAppClose = false;
}

void AppOpenCloseEvents::OnAppClosed(bool checkPopup) {
    if (_hasHandledAppClose) return;
    // Decided before the event, so that close handlers can ask _pClosedForPopup().
    _isClosedForPopup = checkPopup && CheckClosingForPopup();
    // Before the handlers, so that the save among them writes it.
    _appClosedTime._pValue(InternetTime::_pFallbackNow());
    _onAppClose.Raise();
    _hasHandledAppClose = true;
    _hasHandledAppOpen = false;
}

void AppOpenCloseEvents::UpdateAppOpenLength(float dt) {
    // Reads and clears the mark in one step, so just one frame is skipped: after 300 seconds away,
    // a first delta of 300 is not counted as open time.
    if (std::exchange(_wasJustResumed, false)) return;
    _appOpenLengthSinceSave += dt;
    // Not reset by a save, unlike the line above, so it covers the whole run.
    _runOpenLength += dt;
}

}  // namespace VeltoEngine
