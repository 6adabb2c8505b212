/*
 * Takes one placement at a time through preparing, showing and its result. Calls go out to the
 * network through the hooks, and its reports come back through the On methods, possibly while a
 * hook is still running; state is therefore set before a hook is called. ShowAd claims the current
 * placement and stores the caller, and OnResult releases both before it answers. Reward videos
 * send their closing and completion through a handler, which calls back into OnResult.
 */
#include "services/ads/controllers/ad_controllers.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/reflection/enum_text.h"

namespace VeltoEngine::Ads {

using enum EAdState;

// For a controller with a specific id, an empty value is accepted and changes nothing, which lets
// OnResult clear the placement in both modes.
void AdControllerBase::_pCurrentPlacementID(const std::string& value) {
    if (_specificPlacementID.empty()) {
        _currentPlacementID = value;
    } else if (IsOther(value)) {
        engine::LogError("{}set__pCurrentPlacementID: Placement ID does not match specific: {} != {}", LOG_TAG, value,
                         _specificPlacementID);
    }
}

EAdState AdControllerBase::GetAdState(const std::string& placementID) {
    // No progress is tracked for a placement that is not current, so it can only be READY or
    // NOT_READY.
    if (!IsCurrent(placementID)) return ReadyOrNot(placementID);
    // Only the two resting states are read again from the network. Doing so in the others would
    // lose a preparation or a show in progress.
    if (_currentPlacementState == NOT_READY || _currentPlacementState == READY) SetReadyOrNot();
    return _currentPlacementState;
}

void AdControllerBase::SetAdState(const std::string& placementID, EAdState newState) {
    if (IsCurrent(placementID)) _currentPlacementState = newState;
}

bool AdControllerBase::PrepareAd(const std::string& placementID) {
    const EAdState state = GetAdState(placementID);
    switch (state) {
        case NOT_READY: return StartPreparing(placementID);
        case READY: OnReady(placementID); return true;
        case PREPARING:
        case SHOW_REQUESTED:
        case SHOWING: return true;
    }
    OnError(placementID, "PrepareAd: Unexpected placement state: " + engine::ToText(state));
    return false;
}

bool AdControllerBase::StartPreparing(const std::string& placementID) {
    // Must come before the hook: if the network reports ready inside the call, OnReady starts a
    // waiting show only from PREPARING.
    SetAdState(placementID, PREPARING);
    if (_pPrepareAd) {
        _pPrepareAd(placementID);
    } else if (CheckAdReady(placementID)) {
        OnReady(placementID);
    } else {
        OnError(placementID, "PrepareAd: Unable to prepare ad");
        return false;
    }
    return true;
}

bool AdControllerBase::ShowAd(const std::string& placementID, DAdResultCallback onResult) {
    // A refusal leaves the current show alone, and onResult is neither stored nor called.
    if (const std::string held = _pCurrentPlacementID(); !held.empty() && held != placementID) {
        OnError(placementID, "ShowAd: Already processing other placement ID: " + held);
        return false;
    }
    _pCurrentPlacementID(placementID);
    // Subscribed before anything starts, because the show can end inside the calls below and its
    // result would otherwise miss this caller.
    if (onResult) _pOnNextResult.Subscribe(this, std::move(onResult));

    const EAdState state = GetAdState(placementID);
    if (state == READY) ShowCurrentPlacement();
    // Set before PrepareAd, since OnReady may arrive during that call and looks for this flag.
    if (state == NOT_READY || state == PREPARING) _isShowAdOnReady = true;
    if (state != NOT_READY) return true;
    PrepareAd(placementID);
    return GetAdState(_pCurrentPlacementID()) != NOT_READY;
}

void AdControllerBase::ShowCurrentPlacement() {
    // State and flags are reset before the hook runs, so a report made inside it is not
    // overwritten and an earlier ad's click does not count for this one.
    _currentPlacementState = SHOW_REQUESTED;
    _wasShown = false;
    _wasClicked = false;
    OnPreShowAd();
    if (_pShowAd) return _pShowAd(_pCurrentPlacementID());
    OnShown();
}

void AdControllerBase::OnReady(const std::string& placementID) {
    if (IsOther(placementID)) return;
    const EAdState state = GetAdState(_pCurrentPlacementID());
    // A ready report that arrives once a show has been requested is ignored, so it cannot set the
    // state back.
    if (state != PREPARING && state != NOT_READY) return;
    _currentPlacementState = READY;
    // The flag is cleared as it is read, so a repeated report does not start the ad twice.
    if (state == PREPARING && std::exchange(_isShowAdOnReady, false)) ShowCurrentPlacement();
}

void AdControllerBase::OnShown(const std::string& placementID) {
    if (!AcceptReport(placementID, "OnShown")) return;
    _currentPlacementState = SHOWING;
    _wasShown = true;
}

void AdControllerBase::OnClicked(const std::string& placementID) {
    if (AcceptReport(placementID, "OnClicked")) _wasClicked = true;
}

void AdControllerBase::OnError(const std::string& placementID, std::string_view errorMessage) {
    engine::LogError("{}OnError: {}, error: {}", LOG_TAG, placementID, errorMessage);
    if (!IsOther(placementID)) OnResult(EAdResult::ERROR_UNKNOWN);
}

void AdControllerBase::OnResult(EAdResult result) {
    // The callers are copied because ResetEvents clears the event. They are told last, when the
    // placement is free again, so a callback can start the next show on this controller.
    const engine::Event<EAdResult> callers = _pOnNextResult;
    ResetEvents();
    _pCurrentPlacementID({});
    SetReadyOrNot();
    callers.Raise(result);
}

void AdControllerBase::ResetEvents() {
    OnResetEvents();
    _isShowAdOnReady = false;
}

bool AdControllerBase::AcceptReport(const std::string& placementID, std::string_view operation) {
    if (!IsOther(placementID)) return true;
    OnError(placementID, fmt::format("{}: Not supposed to be showing placement", operation));
    return false;
}

void InterstitialAdController::OnClosed(const std::string& placementID) {
    if (AcceptReport(placementID, "OnClosed")) OnResult(_pCompletedResult());
}

bool BannerAdController::HideBanner(const std::string& placementID) {
    if (!AcceptReport(placementID, "HideBanner")) return false;
    if (_pCurrentPlacementState() != SHOWING) return _pCurrentPlacementState() != SHOW_REQUESTED;
    if (_pHideBanner) _pHideBanner(placementID);
    // Hiding is how a banner completes: its caller gets OK_COMPLETED, or OK_CLICKED after a click.
    OnResult(_pCompletedResult());
    return true;
}

void RewardVideoAdController::OnClosed(const std::string& placementID) {
    // Closing gives no result by itself; the handler delivers it through the callbacks that
    // OnPreShowAd sets.
    if (AcceptReport(placementID, "OnClosed")) _rvResultHandler.OnRewardVideoClosed();
}

void RewardVideoAdController::OnCompleted(const std::string& placementID) {
    if (AcceptReport(placementID, "OnCompleted")) _rvResultHandler.OnRewardVideoComplete();
}

void RewardVideoAdController::OnPreShowAd() {
    // Set again for each show, because OnResetEvents removes both callbacks when a show ends.
    _rvResultHandler._OnContinue = [this](EAdResult result) { OnResult(result); };
    _rvResultHandler._OnMissingOnContinue = [this] { OnResult(EAdResult::ERROR_UNKNOWN); };
    _rvResultHandler.PreShowRewardVideo();
}

void RewardVideoAdController::OnResetEvents() {
    // The base call drops the waiting callers, so an override without it would leave them
    // subscribed for the next show.
    AdControllerBase::OnResetEvents();
    _rvResultHandler._OnContinue = nullptr;
    _rvResultHandler._OnMissingOnContinue = nullptr;
}

}  // namespace VeltoEngine::Ads
