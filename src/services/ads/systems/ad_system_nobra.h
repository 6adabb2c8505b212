#pragma once

#include "services/ads/systems/ad_system_base.h"
#include "services/sdk/nobra_bridge.h"

/// Serves videos, interstitials and banners through the publisher's facade, and reports each step back to it.
/// Loading the full-screen ads is left to the publisher: a show with none in stock fails at once.
class AdSystem_Nobra : public VeltoEngine::Ads::AdSystemBase {
public:
    static constexpr const char* LOG_TAG = "[AdSystem_Nobra] ";

    std::string _pAdSystemId() const override { return "Nobra"; }
    bool _pWantActive() const override { return true; }
    bool Initialise(std::function<void()> onComplete) override;
    void SetUserAge(int age) override;
    void SetUserConsent(VeltoEngine::UserTrackingFacade::EUserConsentState consentState) override;
    bool SupportsAdType(VeltoEngine::Ads::EAdType adType) const override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnSdkInitialized() { _onSdkInitialized.RaiseAndClear(); }
    static void ShowInterstitialAd(const std::string& placement);
    static void ShowRewardVideoAd(const std::string& placement);

    // Each calls `visit(event, handler)` for the events of one ad type that have an effect.
    template <class Visit>
    void ForEachVideoEvent(Visit visit);
    template <class Visit>
    void ForEachInterstitialEvent(Visit visit);
    template <class Visit>
    void ForEachBannerEvent(Visit visit);

    int _requiredUserAge = 16;
    NobraGames::NobraBrelk::BannerSize _bannerSize = NobraGames::NobraBrelk::BannerSize::BANNER;
    NobraGames::NobraBrelk::BannerPosition _bannerPos = NobraGames::NobraBrelk::BannerPosition::BOTTOM;
    engine::Color _bannerBackgroundColor;

    bool _isBannerReady = false;
    engine::Event<> _onSdkInitialized;

    BOOST_DESCRIBE_CLASS(AdSystem_Nobra, (VeltoEngine::Ads::AdSystemBase), (), (),
                         (_requiredUserAge, _bannerSize, _bannerPos, _bannerBackgroundColor))
};
