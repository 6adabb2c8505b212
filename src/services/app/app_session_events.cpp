/*
 * Sorts app opens into new and resumed play sessions and keeps the session lengths in preferences.
 * The first subscriber to a session event creates the instance, which then listens to
 * AppOpenCloseEvents. An open begins a session, resumes the last one, or ends it and begins
 * another, while a close stores the length so far. The live length is the stored one plus the
 * run's open time not yet counted, so those two must be updated together.
 */
#include "services/app/app_session_events.h"

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "services/app/app_open_close_events.h"

ENGINE_REGISTER(VeltoEngine::AppSessionEvents);

namespace VeltoEngine {
namespace {

engine::Ref<AppSessionEvents> _instance;
OnDemandEvent _onBeginSession(&AppSessionEvents::EnsureInstance);
OnDemandEvent _onEndSession(&AppSessionEvents::EnsureInstance);
OnDemandEvent _onResumeSession(&AppSessionEvents::EnsureInstance);

/// The part of this run's open time that has already gone into a session's stored length.
double _countedRunOpenLength = 0;

}  // namespace

engine::Ref<AppSessionEvents> AppSessionEvents::_pInstance() {
    return _instance;
}

void AppSessionEvents::EnsureInstance() {
    if (_instance) return;
    const auto asset = engine::LoadResource<engine::SceneObject>(RESOURCE_NAME);
    if (!asset) {
        engine::SceneObject::Create(RESOURCE_NAME).AddComponent<AppSessionEvents>();
        return;
    }
    const auto copy = engine::Instantiate(*asset);
    if (!copy)
        return engine::LogMessage("{}EnsureInstance: Failed to instantiate asset: {}", LOG_TAG, asset->ToString());
    copy->SetName(RESOURCE_NAME);
    copy->SetActive(true);
}

OnDemandEvent& AppSessionEvents::_pOnBeginSession() {
    return _onBeginSession;
}

OnDemandEvent& AppSessionEvents::_pOnEndSession() {
    return _onEndSession;
}

OnDemandEvent& AppSessionEvents::_pOnResumeSession() {
    return _onResumeSession;
}

bool AppSessionEvents::_pHasAlreadyBegunNewSession() {
    // The flag outlives the process, so until this run's open has been handled it may still
    // describe an earlier run.
    return AppOpenCloseEvents::_pHasHandledAppOpen() && _instance && _instance->_isNewSession._pValue();
}

bool AppSessionEvents::_pHasAlreadyResumedOldSession() {
    return AppOpenCloseEvents::_pHasHandledAppOpen() && _instance && !_instance->_isNewSession._pValue();
}

float AppSessionEvents::_pSessionLength() {
    if (!_instance) return 0;
    // With 100 seconds stored, 50 open in this run and 30 of those already counted, the session is
    // 120 seconds long.
    const double uncounted = AppOpenCloseEvents::_pRunOpenLength() - _countedRunOpenLength;
    return _instance->_currSessionLength._pValue() + static_cast<float>(uncounted);
}

float AppSessionEvents::_pAllSessionsLength() {
    return _instance ? _instance->_prevSessionsLength._pValue() + _pSessionLength() : 0;
}

float AppSessionEvents::_pEndSessionLength() {
    return _instance ? _instance->_currSessionLength._pValue() : 0;
}

void AppSessionEvents::OnCreate() {
    // A second instance leaves before it subscribes, and its OnDestroy does not clear _instance,
    // so the first one carries on.
    if (_instance) {
        engine::LogError("{}Singleton instance already exists", LOG_TAG);
        engine::Destroy(this);
        return;
    }
    _instance = this;
    Owner().KeepAcrossLoads();
    AppOpenCloseEvents::_pOnAppOpen().Subscribe(this, &AppSessionEvents::OnAppOpened);
    AppOpenCloseEvents::_pOnAppClose().Subscribe(this, &AppSessionEvents::OnAppClosed);
}

void AppSessionEvents::OnStart() {
    // The open may have been raised before this instance subscribed. The flag keeps an open that
    // did arrive from being handled twice.
    const bool missedAppOpen = AppOpenCloseEvents::_pHasHandledAppOpen() && !_hasSeenAppOpen;
    if (_instance == this && missedAppOpen) OnAppOpened();
}

void AppSessionEvents::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void AppSessionEvents::OnAppOpened() {
    if (AppOpenCloseEvents::_pClosedForPopup()) return;
    _hasSeenAppOpen = true;
    // With no recorded close there is no session to end. Otherwise a close of exactly the limit
    // still resumes.
    if (!AppOpenCloseEvents::_pHasAppClosedTime()) {
        BeginSession();
    } else if (AppOpenCloseEvents::_pAppClosedTimeSpan().TotalSeconds() > _appClosedLengthMaxSecs) {
        // This must come first, since its handlers read the stored length that BeginSession sets
        // to zero.
        EndSession();
        BeginSession();
    } else {
        ResumeSession();
    }
}

void AppSessionEvents::OnAppClosed() {
    // Time before an ad is not lost: it stays uncounted and goes in at the next ordinary close.
    if (AppOpenCloseEvents::_pClosedForPopup()) return;
    // The length must be stored before the mark below moves, because _pSessionLength works from
    // the old mark.
    _currSessionLength._pValue(_pSessionLength());
    _countedRunOpenLength = AppOpenCloseEvents::_pRunOpenLength();
}

void AppSessionEvents::BeginSession() {
    _isNewSession._pValue(true);
    // With 1000 seconds before and 300 in the last session, this gives 1300 and 0, so the total is
    // unchanged.
    _prevSessionsLength._pValue(_prevSessionsLength._pValue() + _currSessionLength._pValue());
    _currSessionLength._pValue(0);
    _onBeginSession.Raise();
}

void AppSessionEvents::EndSession() {
    _onEndSession.Raise();
}

void AppSessionEvents::ResumeSession() {
    _isNewSession._pValue(false);
    _onResumeSession.Raise();
}

}  // namespace VeltoEngine
