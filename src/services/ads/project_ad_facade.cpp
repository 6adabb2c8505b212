/*
 * Runs the game's ad policy on top of AdFacade. Once startInitialising has finished, OnFrame makes
 * the interstitial attempts and brings the banner in line with what is wanted. Rewarded videos and
 * interstitials wrap the caller's callback in a lambda that reports to analytics first and then
 * calls it. The flags and the timer are static, so the static calls from play code and the frame
 * loop work on one shared state.
 */
#include "services/ads/project_ad_facade.h"

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "game/tuning/dvr.h"
#include "services/ads/ad_facade.h"
#include "services/analytics/project_analytics_facade.h"
#include "services/sdk/nobra_brelk.h"

ENGINE_REGISTER(ProjectAdFacade);

using namespace VeltoEngine::Ads;

namespace {

// Writes through the reference into the settings that AdFacade holds. The values are copied, so a
// remote value that changes later has no effect until Init runs again.
void ApplyRemotePacing(AdFacade::InterstitialSettings& pacing) {
    const DVR& remote = DVR::Get();
    pacing._delayAfterFTUE = static_cast<float>(remote.DELAYAFTERFTUE);
    pacing._delayAfterPreviousAd = static_cast<float>(remote.DELAYAFTERPREVIOUSAD);
    pacing._delayAfterRewardVideo = static_cast<float>(remote.DELAYAFTERREWARDVIDEO);
    pacing._perSessionMax = static_cast<int>(remote.PERSESSIONMAX);
}

}  // namespace

void ProjectAdFacade::OnCreate() {
    InitialisationObject::OnCreate();
    Owner().KeepAcrossLoads();
}

void ProjectAdFacade::startInitialising() {
    _currentState = InitialisationState::INITIALISING;
    Init(_showBannerOnLaunch);
    _currentState = InitialisationState::FINISHED;
}

void ProjectAdFacade::Init(bool andShowBanner) {
    NobraGames::NobraBrelk::NobraBrelk::Instance()->SetAnalyticsTrackingConsentGranted(true);
    if (AdFacade::Settings* settings = AdFacade::_pSettings()) ApplyRemotePacing(settings->_interstitialSettings);
    if (andShowBanner) ShowBanner();
}

void ProjectAdFacade::OnFrame() {
    if (!_pIsInitialized()) return;
    UpdateInterstitials();
    CheckShowHideBannerAd();
}

void ProjectAdFacade::ShowRewardVideoAd(const std::string& placement, DOnShowRewardVideoAdResult onResult) {
    ProjectAnalyticsFacade::OnRewardVideoAdRequested(placement);
    // Captures by value, because the result can come frames after this call has returned.
    const auto onAdResult = [placement, onResult](EAdResult result) {
        const bool isRewarded = AdResult::ShouldReward(result, false);
        if (isRewarded) ProjectAnalyticsFacade::OnRewardVideoAdClaimed(placement);
        if (onResult) onResult(isRewarded);
    };
    const auto ads = AdFacade::_pInstance();
    // With ads removed there is no video to wait for: the same lambda runs at once with
    // OK_COMPLETED, so the player and analytics go through the usual path.
    if (ads->_pHaveAdsBeenRemoved()) return onAdResult(EAdResult::OK_COMPLETED);
    ads->ShowPlacement(placement, onAdResult);
}

bool ProjectAdFacade::IsRewardVideoAdAvailable(const std::string& placement) {
    return AdFacade::_pInstance()->IsPlacementReady(placement);
}

void ProjectAdFacade::UpdateInterstitials() {
    // The timer starts at 0, so the first attempt comes on the first frame after initialisation.
    // After an attempt, an interval of 2 s at 0.5 s a frame lets the next one start on the fourth
    // frame.
    if (_checkShowInterstitialTimer > 0) _checkShowInterstitialTimer -= engine::time::Delta();
    if (_checkShowInterstitialTimer > 0 || _isShowingInterstitial) return;
    // Set before the call, because a blocked attempt reports its result inside it. Set afterwards,
    // the flag would stay true and no further attempt would be made.
    _isShowingInterstitial = true;
    // The interval is copied and the other two variables are static, so a late result does not
    // need this object.
    CheckShowInterstitialAd(INTERSTITIAL_PLACEMENT, [interval = _checkShowInterstitialIntervalSecs] {
        _isShowingInterstitial = false;
        _checkShowInterstitialTimer = interval;
    });
}

void ProjectAdFacade::CheckShowInterstitialAd(const std::string& placement, std::function<void()> onResult) {
    const auto onAdResult = [onResult](EAdResult result) {
        if (AdResult::WasAdShown(result)) ProjectAnalyticsFacade::OnInterstitialAdWatched();
        if (onResult) onResult();
    };
    // A blocked attempt still reports a result; without it UpdateInterstitials would never restart
    // its timer.
    if (_blockInterstitials) return onAdResult(EAdResult::OK_BLOCKED);
    AdFacade::_pInstance()->CheckShowInterstitial(placement, onAdResult);
}

void ProjectAdFacade::CheckActivateInterstitials() {
    const auto ads = AdFacade::_pInstance();
    if (!ads->_pHaveInterstitialsBeenActivated()) ads->ActivateInterstitials();
}

BooleanStateRequests& ProjectAdFacade::_blockInterstitialsRequests() {
    // Built on first use. The flag is written through the first lambda alone, so both block and
    // unblock requests have to pass through here.
    static BooleanStateRequests requests([](bool isBlocked) { _blockInterstitials = isBlocked; },
                                         [] { return _blockInterstitials; });
    return requests;
}

void ProjectAdFacade::BlockInterstitials(BooleanStateRequests::Source blocker) {
    _blockInterstitialsRequests().RequestState(true, blocker);
}

void ProjectAdFacade::UnblockInterstitials(BooleanStateRequests::Source blocker) {
    _blockInterstitialsRequests().RequestState(false, blocker);
}

void ProjectAdFacade::SetFtueActive(bool active) {
    // One context for the whole run, so the begin and the end name the same source.
    static const BooleanStateRequests::Context _ftueController("FTUEController");
    // Repeated calls stop here, and AdFacade hears of changes only. The state starts as inactive,
    // so a first call with false does nothing.
    if (active == _isFtueActive) return;
    _isFtueActive = active;
    if (active) {
        AdFacade::OnBeginFtue(_ftueController);
    } else {
        AdFacade::OnEndFtue(_ftueController);
    }
}

void ProjectAdFacade::ShowBanner() {
    _wantBannerAd = true;
    CheckShowHideBannerAd();
}

void ProjectAdFacade::HideBanner() {
    _wantBannerAd = false;
    CheckShowHideBannerAd();
}

void ProjectAdFacade::CheckShowHideBannerAd() {
    // Compares the wish with what is on screen. When the banner is not ready, or the show is
    // refused, the two still differ and the next frame tries again.
    if (_wantBannerAd == _isShowingBannerAd) return;
    const auto ads = AdFacade::_pInstance();
    if (!_wantBannerAd) {
        ads->HideBanner(BANNER_PLACEMENT);
        _isShowingBannerAd = false;
    } else if (ads->IsPlacementReady(BANNER_PLACEMENT)) {
        _isShowingBannerAd = ads->ShowPlacement(BANNER_PLACEMENT);
    }
}

const std::vector<std::string>* ProjectAdFacade::_pPlacementIds() {
    if (_placementIDs) return &*_placementIDs;
    const AdFacade::Settings* settings = AdFacade::_pSettings();
    // A null answer is not cached, so a later call can still succeed. Once built, the list is
    // never rebuilt and the returned pointer stays good.
    if (!settings) return nullptr;
    auto& ids = _placementIDs.emplace();
    for (const AdPlacementDefinition& each : settings->_adPlacements) ids.push_back(each._pPlacementID());
    return &ids;
}
