#pragma once

#include <memory>
#include <string>

#include "engine/scene/scene_object.h"
#include "services/sdk/nobra_bridge.h"

namespace NobraGames::NobraBrelk {

/// The publisher's facade for ads, consent and analytics. It hands each call to its bridge.
class NobraBrelk : public engine::Component {
public:
    /// The one in the scene, or a new one. It lasts for the run.
    static engine::Ref<NobraBrelk> Instance();

    /// Replaces the shipped bridge, which sends nothing. Call it from a load hook.
    void SetBridge(std::shared_ptr<NobraBridge> bridge) { nobraBridge = std::move(bridge); }
    bool IsInitialized() const { return nobraBridge->initializationStatus.initialized; }

    // With no network, these three raise their failure event inside the call.
    void ShowRewardedVideoAd(const std::string& placementName, const std::string& placementId = {});
    void ShowInterstitial(const std::string& placementName, const std::string& placementId = {});
    void LoadBanner(BannerSize size, BannerPosition position, const std::string& placementId,
                    engine::Color bannerBackgroundColor);

    bool IsRewardedVideoAdAvailable(const std::string& placementId = {}) {
        return nobraBridge->IsRewardedVideoAdAvailable(placementId);
    }
    bool IsInterstitialAvailable(const std::string& placementId = {}) {
        return nobraBridge->IsInterstitialAvailable(placementId);
    }
    void ShowBanner(const std::string& placementId = {}) { nobraBridge->ShowBanner(placementId); }
    void HideBanner(const std::string& placementId = {}) { nobraBridge->HideBanner(placementId); }

    void SetUserIsAboveRequiredAge(bool consent) { nobraBridge->SetUserIsAboveRequiredAge(consent); }
    void SetAnalyticsTrackingConsentGranted(bool consent) { nobraBridge->SetAnalyticsTrackingConsentGranted(consent); }
    void SetTailoredAdsConsentGranted(bool consent) { nobraBridge->SetTailoredAdsConsentGranted(consent); }

    void TrackProgressionEvent(ProgressionStatus progressionStatus, const std::string& progression01, int score) {
        nobraBridge->TrackProgressionEvent(progressionStatus, progression01, score);
    }
    void TrackDesignEvent(const std::string& eventName, float eventValue) {
        nobraBridge->TrackDesignEvent(eventName, eventValue);
    }
    void TrackAdEvent(AdAction adAction, AdType adType, const std::string& adNetwork,
                      const std::string& adPlacementId) {
        nobraBridge->TrackAdEvent(adAction, adType, adNetwork, adPlacementId);
    }

private:
    void OnCreate() override { Owner().KeepAcrossLoads(); }

    static inline engine::Ref<NobraBrelk> _instance;
    std::shared_ptr<NobraBridge> nobraBridge = std::make_shared<NobraBridge>();

    BOOST_DESCRIBE_CLASS(NobraBrelk, (engine::Component), (), (), ())
};

}  // namespace NobraGames::NobraBrelk
