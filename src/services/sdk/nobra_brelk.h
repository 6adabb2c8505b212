/*
 * Gives the game one object to call for ads, consent and analytics, and passes the calls on to a
 * replaceable bridge. Instance finds or creates the component, OnCreate keeps its owner across
 * scene loads, and the bridge pointer starts at the shipped bridge, so calls work before
 * SetBridge. Results of ad requests come back through Events, while availability and
 * initialization are asked for directly. Calls are not recorded here, so a bridge set later does
 * not hear of earlier ones, consent included.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/scene/scene_object.h"
#include "services/sdk/nobra_bridge.h"

namespace NobraGames::NobraBrelk {

/// The publisher's facade for ads, consent and analytics. It hands each call to its bridge.
class NobraBrelk : public engine::Component, public INobraBrelkBridge, public ICustomDimensions {
public:
    /// The one in the scene, or a new one. It lasts for the run.
    static engine::Ref<NobraBrelk> Instance();

    /// Replaces the shipped bridge, which sends nothing. Call it from a load hook.
    void SetBridge(std::shared_ptr<NobraBridge> bridge) { nobraBridge = std::move(bridge); }

    void SetDebug(bool isDebug) override { nobraBridge->SetDebug(isDebug); }
    void ValidateIntegration() override { nobraBridge->ValidateIntegration(); }
    // Reads the bridge's flag and does not call its IsInitialized. A derived bridge therefore has
    // to keep the flag right, because overriding that method alone does not change the answer
    // here.
    bool IsInitialized() override { return nobraBridge->initializationStatus.initialized; }

    // With no network, these three raise their failure event inside the call, and the bridge hears nothing.
    void ShowRewardedVideoAd(Text placementName, Text placementId = {}) override;
    // The default id belongs to this class's declaration. A call made through INobraBrelkBridge
    // has to pass both arguments.
    void ShowInterstitial(Text placementName, Text placementId = {}) override;
    void LoadBanner(BannerSize size, BannerPosition position, Text placementId,
                    engine::Color bannerBackgroundColor) override;

    // The network is not checked here, so the bridge may answer true while ShowRewardedVideoAd
    // still raises its failure event.
    bool IsRewardedVideoAdAvailable(Text placementId = {}) override {
        return nobraBridge->IsRewardedVideoAdAvailable(placementId);
    }
    bool IsInterstitialAvailable(Text placementId = {}) override {
        return nobraBridge->IsInterstitialAvailable(placementId);
    }
    void ShowBanner(Text placementId = {}) override { nobraBridge->ShowBanner(placementId); }
    void HideBanner(Text placementId = {}) override { nobraBridge->HideBanner(placementId); }
    void DestroyBanner(Text placementId = {}) override { nobraBridge->DestroyBanner(placementId); }

    void SetUserIsAboveRequiredAge(bool consent) override { nobraBridge->SetUserIsAboveRequiredAge(consent); }
    void SetTermsAndConditionsAcceptance(bool consent) override {
        nobraBridge->SetTermsAndConditionsAcceptance(consent);
    }
    void SetAnalyticsTrackingConsentGranted(bool consent) override {
        nobraBridge->SetAnalyticsTrackingConsentGranted(consent);
    }
    void SetTailoredAdsConsentGranted(bool consent) override { nobraBridge->SetTailoredAdsConsentGranted(consent); }

    // The amount is passed on without scaling, so a price of 4.99 dollars has to arrive as 499.
    void TrackInAppPurchaseEvent(Text currency, int amount, Text itemType, Text itemId, Text cartType) override {
        nobraBridge->TrackInAppPurchaseEvent(currency, amount, itemType, itemId, cartType);
    }
    // A float holds every whole number only up to 16777216, so larger amounts may be rounded
    // before the bridge sees them.
    void TrackResourceEvent(ResourceFlowType flowType, Text currency, float amount, Text itemType,
                            Text itemId) override {
        nobraBridge->TrackResourceEvent(flowType, currency, amount, itemType, itemId);
    }
    // The overloads differ in how many name parts stand before the score, and each goes to the
    // bridge's overload of the same shape.
    void TrackProgressionEvent(ProgressionStatus progressionStatus, Text progression01, int score) override {
        nobraBridge->TrackProgressionEvent(progressionStatus, progression01, score);
    }
    void TrackProgressionEvent(ProgressionStatus progressionStatus, Text progression01, Text progression02,
                               int score) override {
        nobraBridge->TrackProgressionEvent(progressionStatus, progression01, progression02, score);
    }
    void TrackProgressionEvent(ProgressionStatus progressionStatus, Text progression01, Text progression02,
                               Text progression03, int score) override {
        nobraBridge->TrackProgressionEvent(progressionStatus, progression01, progression02, progression03, score);
    }
    void TrackErrorEvent(Text message) override { nobraBridge->TrackErrorEvent(message); }
    void TrackDesignEvent(Text eventName, float eventValue) override {
        nobraBridge->TrackDesignEvent(eventName, eventValue);
    }
    void TrackAdEvent(AdAction adAction, AdType adType, Text adNetwork, Text adPlacementId) override {
        nobraBridge->TrackAdEvent(adAction, adType, adNetwork, adPlacementId);
    }
    void TrackAdRevenue(Text adNetwork, Text adPlacementId, double revenue, Text currency) override {
        nobraBridge->TrackAdRevenue(adNetwork, adPlacementId, revenue, currency);
    }
    void TrackAttributionEvent(Text eventName) override { nobraBridge->TrackAttributionEvent(eventName); }

    void SetCustomDimension01(const std::string& dimension) override { nobraBridge->SetCustomDimension01(dimension); }
    void SetCustomDimension02(const std::string& dimension) override { nobraBridge->SetCustomDimension02(dimension); }
    void SetCustomDimension03(const std::string& dimension) override { nobraBridge->SetCustomDimension03(dimension); }

private:
    // Keeps the owner, and with it this component and its bridge, past a scene load, so a bridge
    // set once stays in use.
    void OnCreate() override { Owner().KeepAcrossLoads(); }

    static inline engine::Ref<NobraBrelk> _instance;
    // The calls above use this pointer without testing it, so SetBridge must be given a real
    // bridge and not null.
    std::shared_ptr<NobraBridge> nobraBridge = std::make_shared<NobraBridge>();

    // Only the base is described. The bridge is no described member, so code that walks the
    // description does not see it.
    BOOST_DESCRIBE_CLASS(NobraBrelk, (engine::Component), (), (), ())
};

}  // namespace NobraGames::NobraBrelk
