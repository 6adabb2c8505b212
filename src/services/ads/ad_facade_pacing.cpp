/*
 * Decides whether an interstitial may appear now, and maintains what that decision rests on.
 * Session starts, the tutorial's end, purchases and completed ads push the next allowed time
 * later; completed interstitials also raise two counts, which a new session and a new day reset.
 * All times come from the fallback clock of InternetTime, so stored and current times are
 * comparable.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "services/ads/ad_facade.h"
#include "services/app/app_session_events.h"
#include "storage/internet_time.h"
#include "utilities/math_helper.h"

namespace VeltoEngine::Ads {
namespace {

// With a maximum of 3, counts 0 to 2 pass and 3 blocks, so three ads are allowed. A negative
// maximum never blocks.
bool HasReached(int count, int max) {
    return max >= 0 && count >= max;
}

}  // namespace

AdFacade::EInterstitialBlockedReason AdFacade::_pInterstitialBlockedReason() {
    _lastInterstitialBlockedReason = FindBlockedReason();
    return _lastInterstitialBlockedReason;
}

AdFacade::EInterstitialBlockedReason AdFacade::FindBlockedReason() const {
    using enum EInterstitialBlockedReason;
    if (!_pHaveInterstitialsBeenActivated()) return NOT_ACTIVATED;
    if (_isFtueActive) return FTUE_ACTIVE;
    if (_pHaveAdsBeenRemoved()) return ADS_REMOVED;
    if (_isShowingFullScreenAd) return FULL_SCREEN_AD;
    if (HasReached(_interstitialPerDayCount._pValue(), Pacing()._perDayMax)) return PER_DAY_COUNT;
    if (HasReached(_interstitialPerSessionCount._pValue(), Pacing()._perSessionMax)) return PER_SESSION_COUNT;
    // The comparison is strict, so an interstitial is allowed from the exact moment the delay
    // ends.
    if (InternetTime::_pFallbackNow() < _nextInterstitialTime._pValue()) return DELAY;
    return NULL_;
}

bool AdFacade::CheckShowInterstitial(const std::string& placementID, DAdResultCallback onContinue) {
    // The callback has already run with OK_BLOCKED when this returns false, so the caller must not
    // continue the game a second time.
    if (_pIsInterstitialAdBlocked()) return Deliver(onContinue, EAdResult::OK_BLOCKED);
    return ShowPlacement(placementID, std::move(onContinue));
}

void AdFacade::ActivateInterstitials() {
    // Settings that activate from the start, or an earlier activation, lead here too: the call
    // then logs an error and changes nothing.
    if (_pHaveInterstitialsBeenActivated()) {
        return engine::LogError("{}ActivateInterstitials: Interstitials have already been activated", LOG_TAG);
    }
    _pHaveInterstitialsBeenActivated(true);
}

void AdFacade::SetInterstitialParams(const InterstitialSettings& newParams) {
    // There must be settings to overwrite; if loading yields none, the new values are dropped. A
    // next time that is already set is not recalculated.
    LoadPlacements();
    if (_sSettings) _sSettings->_interstitialSettings.Copy(newParams);
}

void AdFacade::DelayNextInterstitial(float seconds) {
    DelayNextInterstitial(InternetTime::_pFallbackNow() + engine::TimeSpan::FromSeconds(seconds));
}

void AdFacade::DelayNextInterstitial(engine::DateTime time) {
    if (time > _nextInterstitialTime._pValue()) _nextInterstitialTime._pValue(time);
}

void AdFacade::OnInterstitialAdComplete() {
    DelayNextInterstitial(Pacing()._delayAfterPreviousAd);
    _interstitialPerSessionCount._pValue(MathHelper::AddToCount(_interstitialPerSessionCount._pValue(), 1));
    _interstitialPerDayCount._pValue(MathHelper::AddToCount(_interstitialPerDayCount._pValue(), 1));
}

void AdFacade::OnRewardVideoAdComplete() {
    DelayNextInterstitial(Pacing()._delayAfterRewardVideo);
}

void AdFacade::Init_Extras() {
    if (Pacing()._activatedFromStart) _pHaveInterstitialsBeenActivated(true);
    // A session that began before the subscription below is handled by a direct call, or its delay
    // and count reset would be missed.
    if (AppSessionEvents::_pHasAlreadyBegunNewSession()) OnBeginSession();
    AppSessionEvents::_pOnBeginSession().Subscribe(this, &AdFacade::OnBeginSession);
}

void AdFacade::OnBeginSession() {
    DelayNextInterstitial(Pacing()._delayAfterSessionStart);
    _interstitialPerSessionCount._pValue(0);
    CheckBeginDay();
}

void AdFacade::CheckBeginDay() {
    const engine::DateTime today = InternetTime::_pFallbackToday();
    // Calendar dates are compared, not elapsed hours: from 23:50 to 00:10 is one day. A clock that
    // was set back gives a negative difference and resets nothing.
    if ((today - _dayStartTime._pValue().Date()).Days() >= 1) OnBeginDay(today);
}

void AdFacade::OnBeginDay(engine::DateTime today) {
    _dayStartTime._pValue(today);
    _interstitialPerDayCount._pValue(0);
}

BooleanStateRequests& AdFacade::_isFtueActiveRequests() {
    static BooleanStateRequests requests(SetFtueActive, [] { return _isFtueActive; });
    return requests;
}

void AdFacade::OnBeginFtue(BooleanStateRequests::Source source) {
    _isFtueActiveRequests().RequestState(true, source);
}

void AdFacade::OnEndFtue(BooleanStateRequests::Source source) {
    _isFtueActiveRequests().RequestState(false, source);
}

void AdFacade::SetFtueActive(bool isActive) {
    // Repeated requests for the same state stop here, so the delay below is applied once, when the
    // tutorial really ends.
    if (isActive == _isFtueActive) return;
    _isFtueActive = isActive;
    if (!isActive && _instance) _instance->DelayNextInterstitial(Pacing()._delayAfterFTUE);
}

void AdFacade::OnPurchaseComplete(const std::string& productID) {
    // Every completed purchase earns this delay, whether or not the product removes ads.
    DelayNextInterstitial(Pacing()._delayAfterMakePurchase);
    CheckRemoveAdsPurchase(productID);
}

void AdFacade::CheckRemoveAdsPurchase(const std::string& productID) {
    if (productID.empty() || !_sSettings) return;
    if (std::ranges::count(_sSettings->_removeAdsPurchaseIDs, productID) > 0) RemoveAds();
}

}  // namespace VeltoEngine::Ads
