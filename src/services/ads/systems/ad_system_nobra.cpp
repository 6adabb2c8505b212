/*
 * Joins the base's ad controllers to the NobraBrelk singleton in both directions. OnCreate hands
 * the base the functions that query and drive the SDK, while OnEnable subscribes handlers that
 * turn SDK events into the base's reports, many of them sending a tracking event first. The
 * ForEach templates are the one list of those events, walked to subscribe and again to
 * unsubscribe. Initialise completes at once or waits for the SDK's own event.
 */
#include "services/ads/systems/ad_system_nobra.h"

#include "engine/reflection/type_of.h"
#include "services/sdk/events.h"
#include "services/sdk/nobra_brelk.h"

ENGINE_REGISTER(AdSystem_Nobra);

using namespace NobraGames::NobraBrelk;
using VeltoEngine::Ads::EAdType;

namespace {

using Text = const std::string&;

constexpr const char* AD_NETWORK = "Max";

NobraBrelk& Sdk() {
    return *NobraBrelk::Instance();
}

void TrackAdEvent(AdAction action, AdType adType, Text placement) {
    Sdk().TrackAdEvent(action, adType, AD_NETWORK, placement);
}

// Gives an empty placement a name, so the tracked request and the show call carry the same
// non-empty text.
std::string OrUnnamed(Text placement) {
    return placement.empty() ? "unnamed_placement" : placement;
}

}  // namespace

template <class Visit>
void AdSystem_Nobra::ForEachVideoEvent(Visit visit) {
    visit(Events::onRewardedVideoAvailabilityChangedEvent, [this](bool available, Text placement) {
        // Losing availability needs no report or reset, because readiness is asked of the SDK each
        // time through the function set in OnCreate.
        if (!available) return;
        TrackAdEvent(AdAction::Loaded, AdType::RewardedVideo, placement);
        OnRewardVideoAdReady();
    });
    visit(Events::onRewardedVideoAdStartedEvent, [this](Text placement) {
        TrackAdEvent(AdAction::Show, AdType::RewardedVideo, placement);
        OnRewardVideoAdShown();
    });
    visit(Events::onRewardedVideoAdClosedEvent, [this](Text) { OnRewardVideoAdClosed(); });
    visit(Events::onRewardedVideoAdClickedEvent, [this](Text placement) {
        TrackAdEvent(AdAction::Clicked, AdType::RewardedVideo, placement);
        OnRewardVideoAdClicked();
    });
    // This event carries a reward rather than a bare placement, so the name comes from inside it.
    // The reward, not the closing, is what counts as completion.
    visit(Events::onRewardedVideoAdRewardedEvent, [this](const VideoAdReward& reward) {
        TrackAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, reward.placementName);
        OnRewardVideoAdCompleted();
    });
    visit(Events::onRewardedVideoAdShowFailedEvent, [this](Text placement) {
        TrackAdEvent(AdAction::FailedShow, AdType::RewardedVideo, placement);
        OnRewardVideoAdError("Show failed");
    });
}

template <class Visit>
void AdSystem_Nobra::ForEachInterstitialEvent(Visit visit) {
    visit(Events::onInterstitialAdReadyEvent, [this] {
        // The ready event names no placement, so the tracking call gets an empty string.
        TrackAdEvent(AdAction::Loaded, AdType::Interstitial, {});
        OnInterstitialAdReady();
    });
    visit(Events::onInterstitialAdLoadFailedEvent, [this] { OnInterstitialAdError("Load failed"); });
    visit(Events::onInterstitialAdClosedEvent, [this] { OnInterstitialAdClosed(); });
    visit(Events::onInterstitialAdShowSucceededEvent, [this](Text placement) {
        TrackAdEvent(AdAction::Show, AdType::Interstitial, placement);
        OnInterstitialAdShown();
    });
    visit(Events::onInterstitialAdShowFailedEvent, [this](Text placement) {
        TrackAdEvent(AdAction::FailedShow, AdType::Interstitial, placement);
        OnInterstitialAdError("Show failed");
    });
    visit(Events::onInterstitialAdClickedEvent, [this](Text placement) {
        TrackAdEvent(AdAction::Clicked, AdType::Interstitial, placement);
        OnInterstitialAdClicked();
    });
}

template <class Visit>
void AdSystem_Nobra::ForEachBannerEvent(Visit visit) {
    visit(Events::onBannerAdClickedEvent, [this](Text) { OnBannerAdClicked(); });
    // Banner readiness is remembered here, since the base's query reads this flag and not the SDK.
    // Only a load result changes it, so it stays true while a banner is shown or hidden.
    visit(Events::onBannerAdLoadedEvent, [this](Text) {
        _isBannerReady = true;
        OnBannerAdReady();
    });
    visit(Events::onBannerAdLoadFailedEvent, [this](Text) {
        _isBannerReady = false;
        OnBannerAdError("OnBannerAdLoadFailedEvent");
    });
    visit(Events::onBannerAdScreenPresentedEvent, [this](Text) { OnBannerAdShown(); });
}

// The readiness functions ignore the placement: each ad type has one answer for all its
// placements.
void AdSystem_Nobra::OnCreate() {
    _pInterstitialAdReady([](Text) { return Sdk().IsInterstitialAvailable(); });
    _pShowInterstitialAd([](Text id) { ShowInterstitialAd(OrUnnamed(id)); });

    _pRewardVideoAdReady([](Text) { return Sdk().IsRewardedVideoAdAvailable(); });
    _pShowRewardVideoAd([](Text id) { ShowRewardVideoAd(OrUnnamed(id)); });

    _pBannerAdReady([this](Text) { return _isBannerReady; });
    // Captures this rather than the values, so each load uses the size, position and colour held
    // at that moment.
    _pPrepareBannerAd([this](Text) { Sdk().LoadBanner(_bannerSize, _bannerPos, {}, _bannerBackgroundColor); });
    _pShowBannerAd([](Text) { Sdk().ShowBanner(); });
    _pHideBannerAd([](Text) { Sdk().HideBanner(); });
}

void AdSystem_Nobra::OnEnable() {
    // Generic because the handlers differ in signature from event to event. The object is passed
    // as the key by which OnDisable later finds its subscriptions.
    const auto subscribe = [this](auto& event, auto handler) { event.Subscribe(this, handler); };
    ForEachVideoEvent(subscribe);
    ForEachInterstitialEvent(subscribe);
    ForEachBannerEvent(subscribe);
}

void AdSystem_Nobra::OnDisable() {
    // The walk still builds each handler, but it is dropped unused: removal goes by owner. An
    // event added to a ForEach list is therefore unsubscribed with no change here.
    const auto unsubscribe = [this](auto& event, auto) { event.UnsubscribeAll(this); };
    ForEachVideoEvent(unsubscribe);
    ForEachInterstitialEvent(unsubscribe);
    ForEachBannerEvent(unsubscribe);
}

bool AdSystem_Nobra::Initialise(std::function<void()> onComplete) {
    // Must come before the check below: when the SDK is already up, OnSdkInitialized raises and
    // clears this event at once, and a callback added afterwards would miss it. True is returned
    // in both cases, so it does not mean that the SDK is ready.
    if (onComplete) _onSdkInitialized.Subscribe(this, std::move(onComplete));
    if (Sdk().IsInitialized()) {
        OnSdkInitialized();
    } else {
        Events::onInitialized.Subscribe(this, &AdSystem_Nobra::OnSdkInitialized);
    }
    return true;
}

void AdSystem_Nobra::SetUserAge(int age) {
    // The limit itself passes: with the default of 16, an age of 16 gives true and 15 gives false.
    Sdk().SetUserIsAboveRequiredAge(age >= _requiredUserAge);
}

void AdSystem_Nobra::SetUserConsent(VeltoEngine::UserTrackingFacade::EUserConsentState consentState) {
    Sdk().SetTailoredAdsConsentGranted(VeltoEngine::UserConsentStateExtensions::IsConsentGiven(consentState));
}

// These are the types that OnCreate supplies functions for; a new type needs both places changed.
bool AdSystem_Nobra::SupportsAdType(EAdType adType) const {
    return adType == EAdType::REWARD_VIDEO || adType == EAdType::INTERSTITIAL || adType == EAdType::BANNER;
}

void AdSystem_Nobra::ShowInterstitialAd(const std::string& placement) {
    // Tracked before the SDK call, so the request precedes any shown or failed event raised during
    // that call.
    TrackAdEvent(AdAction::Request, AdType::Interstitial, placement);
    Sdk().ShowInterstitial(placement);
}

void AdSystem_Nobra::ShowRewardVideoAd(const std::string& placement) {
    TrackAdEvent(AdAction::Request, AdType::RewardedVideo, placement);
    Sdk().ShowRewardedVideoAd(placement);
}
