/*
 * Adds up unscaled frame time for running timers and keeps their totals in saved values.
 * StaticInit hooks the app and save events and creates the updater, whose frames drive
 * StaticUpdate. Constructor and destructor keep the shared list of timers current, and SaveTimers,
 * IncrementTimers and CheckAddClosedForPopupTime walk it.
 */
#include "framework/safe_timer.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "services/app/app_open_close_events.h"
#include "utilities/utils.h"

ENGINE_REGISTER(VeltoEngine::SafeTimer::Updater);

namespace VeltoEngine {

using SaveData::SaveDataFacade;

namespace {

constexpr std::string_view GROUP_ID = "SAFETIMER";

engine::Ref<SafeTimer::Updater> _updater;
/// The next frame is not counted, as it would include the time spent closed.
bool _wasAppJustResumed = false;

/// Every live timer, oldest first. Never destroyed, because static timers take themselves off it as the process ends.
std::list<SafeTimer*>& _timers() {
    static auto* timers = new std::list<SafeTimer*>;
    return *timers;
}

}  // namespace

// Both saved keys derive from timerID, so two timers with the same id use the same keys. The list
// entry is kept so that the destructor can remove the timer without a search.
SafeTimer::SafeTimer(std::string timerID, bool paused, bool pauseForPopups)
    : _timerID(std::move(timerID)),
      _pauseForPopups(pauseForPopups),
      _savedTime(Utils::MakeSafeIDStr(_timerID), SaveDataFacade::GetFloat, SaveDataFacade::SetFloat, 0.0f, GROUP_ID,
                 false),
      _isPaused(Utils::MakeSafeIDStr(_timerID) + "_PAUSED", SaveDataFacade::GetBool, SaveDataFacade::SetBool, paused,
                GROUP_ID, false),
      _listEntry(_timers().insert(_timers().end(), this)) {}

SafeTimer::~SafeTimer() {
    _timers().erase(_listEntry);
}

void SafeTimer::StaticInit() {
    AppOpenCloseEvents::_pOnAppOpen().Subscribe(&OnAppOpen);
    AppOpenCloseEvents::_pOnAppClose().Subscribe(&OnAppClose);
    SaveDataFacade::_pOnSave().Subscribe(&OnSave);
    engine::SceneObject::Create("SafeTimersUpdater").AddComponent<Updater>();
}

void SafeTimer::Reset(bool andPause) {
    ResetTime();
    _pIsPaused(andPause);
}

void SafeTimer::ResetTime() {
    _pSavedTime(0);
    _timeSinceSave = 0;
}

void SafeTimer::SaveTime() {
    _pSavedTime(_pTimeSecs());
    _timeSinceSave = 0;
}

void SafeTimer::OnAppOpen() {
    // Set on every reopening, even when popup time is added below, so that the next frame does not
    // count that time twice.
    _wasAppJustResumed = true;
    if (!AppOpenCloseEvents::_pClosedForPopup()) return;
    CheckAddClosedForPopupTime(static_cast<float>(AppOpenCloseEvents::_pAppClosedTimeSpan().TotalSeconds()));
}

void SafeTimer::SaveTimers() {
    for (SafeTimer* timer : _timers()) timer->SaveTime();
}

void SafeTimer::IncrementTimers(float dt) {
    // Reads and clears the flag in one go, so just one call after a resume adds nothing.
    if (std::exchange(_wasAppJustResumed, false)) return;
    for (SafeTimer* timer : _timers()) {
        if (timer->_pIsRunning()) timer->AddTime(dt);
    }
}

void SafeTimer::CheckAddClosedForPopupTime(float closedForPopupTime) {
    for (SafeTimer* timer : _timers()) {
        if (!timer->_pauseForPopups && timer->_pIsRunning()) timer->AddTime(closedForPopupTime);
    }
}

engine::Ref<SafeTimer::Updater> SafeTimer::Updater::_pInstance() {
    return _updater;
}

void SafeTimer::Updater::OnCreate() {
    if (_updater) {
        engine::LogError("{}Updater: Singleton instance already exists", LOG_TAG);
        engine::Destroy(this);
        return;
    }
    _updater = this;
    Owner().KeepAcrossLoads();
}

void SafeTimer::Updater::OnFrame() {
    // A surplus updater may still get a frame before it is gone; the check keeps time from being
    // added twice.
    if (_updater == this) StaticUpdate(engine::time::UnscaledDelta());
}

void SafeTimer::Updater::OnDestroy() {
    // A surplus updater must not clear the reference to the one in charge.
    if (_updater == this) _updater = nullptr;
}

}  // namespace VeltoEngine
