/*
 * Joins the IAdSystem interface to three controllers, for interstitials, banners and rewarded
 * videos. Requests come in from the facade with a placement and are routed by its ad type; the
 * network's reports come in through the On... methods, which already name the type and go straight
 * to their controller. The hooks are the way out to the network. A derived class still has to
 * supply its id, _pWantActive, Initialise and SupportsAdType.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "services/ads/controllers/ad_controllers.h"
#include "services/ads/i_ad_system.h"

namespace VeltoEngine::Ads {

/// Base of a back-end that drives a network through one controller for each ad type. A derived class sets the hooks in
/// OnCreate and passes on the network's reports, where an empty id means the current placement. It cannot serve
/// offerwalls: they are never ready and refuse every request.
class AdSystemBase : public engine::Component, public IAdSystem {
public:
    static constexpr const char* LOG_TAG = "[AdSystemBase] ";

    /// The game's id for a placement, and the network's.
    struct PlacementIdMapEntry {
        // The key for ValidatePlacementId, which answers with the id below.
        std::string _appPlacementId;
        std::string _sysPlacementId;

        BOOST_DESCRIBE_CLASS(PlacementIdMapEntry, (), (_appPlacementId, _sysPlacementId), (), ())
    };

    /// Whether any ad of the type is ready.
    EAdState GetAdState(EAdType adType);
    // A derived class that declares a GetAdState of its own hides the overload by ad type, unless
    // it adds a using-declaration.
    EAdState GetAdState(const AdPlacementDefinition& placementDef) override;
    bool PreparePlacement(const AdPlacementDefinition& placementDef) override { return PrepareAd(placementDef); }
    bool ShowPlacement(const AdPlacementDefinition& placementDef, DAdResultCallback onResult) override {
        return ShowAd(placementDef, std::move(onResult));
    }
    bool HideBanner(const AdPlacementDefinition& placementDef) override;
    // The facade gives no reason, so the controller gets an empty message.
    void OnPlacementError(const AdPlacementDefinition& placementDef) override { OnPlacementError(placementDef, ""); }

    const std::map<std::string, std::string>& _pPlacementIdMap();
    /// The network's id for one of the game's. With no map they are the same; an unmapped one is an error, and empty.
    std::string ValidatePlacementId(const std::string& placementID);

    void OnInterstitialAdReady(const std::string& id = {}) { _interstitialAdController.OnReady(id); }
    void OnInterstitialAdShown(const std::string& id = {}) { _interstitialAdController.OnShown(id); }
    void OnInterstitialAdClicked(const std::string& id = {}) { _interstitialAdController.OnClicked(id); }
    void OnInterstitialAdClosed(const std::string& id = {}) { _interstitialAdController.OnClosed(id); }
    // The message comes first so that the id can be left out, while the controller takes them the
    // other way round. Two string literals in the wrong order would still compile.
    void OnInterstitialAdError(std::string_view errorMessage, const std::string& id = {}) {
        _interstitialAdController.OnError(id, errorMessage);
    }

    // Banners have no report for a close: they leave through HideBanner.
    void OnBannerAdReady(const std::string& id = {}) { _bannerAdController.OnReady(id); }
    void OnBannerAdShown(const std::string& id = {}) { _bannerAdController.OnShown(id); }
    void OnBannerAdClicked(const std::string& id = {}) { _bannerAdController.OnClicked(id); }
    void OnBannerAdError(std::string_view errorMessage, const std::string& id = {}) {
        _bannerAdController.OnError(id, errorMessage);
    }

    void OnRewardVideoAdReady(const std::string& id = {}) { _rewardVideoAdController.OnReady(id); }
    void OnRewardVideoAdShown(const std::string& id = {}) { _rewardVideoAdController.OnShown(id); }
    void OnRewardVideoAdClicked(const std::string& id = {}) { _rewardVideoAdController.OnClicked(id); }
    // A close does not say whether the reward was earned; OnRewardVideoAdCompleted reports that
    // separately, so a derived class passes on both.
    void OnRewardVideoAdClosed(const std::string& id = {}) { _rewardVideoAdController.OnClosed(id); }
    void OnRewardVideoAdCompleted(const std::string& id = {}) { _rewardVideoAdController.OnCompleted(id); }
    void OnRewardVideoAdError(std::string_view errorMessage, const std::string& id = {}) {
        _rewardVideoAdController.OnError(id, errorMessage);
    }

protected:
    using Hook = AdControllerBase::Hook;
    using ReadyHook = std::function<bool(const std::string& placementID)>;

    // Each of these setters replaces the hook that was there before, so a second call for the same
    // hook wins.
    void _pInterstitialAdReady(ReadyHook hook) { _interstitialAdController._pAdReady = std::move(hook); }
    void _pPrepareInterstitialAd(Hook hook) { _interstitialAdController._pPrepareAd = std::move(hook); }
    void _pShowInterstitialAd(Hook hook) { _interstitialAdController._pShowAd = std::move(hook); }

    void _pBannerAdReady(ReadyHook hook) { _bannerAdController._pAdReady = std::move(hook); }
    void _pPrepareBannerAd(Hook hook) { _bannerAdController._pPrepareAd = std::move(hook); }
    void _pShowBannerAd(Hook hook) { _bannerAdController._pShowAd = std::move(hook); }
    // Banners alone have a fourth hook, as they stay up until told to go.
    void _pHideBannerAd(Hook hook) { _bannerAdController._pHideBanner = std::move(hook); }

    void _pRewardVideoAdReady(ReadyHook hook) { _rewardVideoAdController._pAdReady = std::move(hook); }
    void _pPrepareRewardVideoAd(Hook hook) { _rewardVideoAdController._pPrepareAd = std::move(hook); }
    void _pShowRewardVideoAd(Hook hook) { _rewardVideoAdController._pShowAd = std::move(hook); }

    bool PrepareAd(const AdPlacementDefinition& placementDef);
    bool ShowAd(const AdPlacementDefinition& placementDef, DAdResultCallback onResult);
    // The overload with a message, for derived classes that know what went wrong.
    void OnPlacementError(const AdPlacementDefinition& placementDef, std::string_view errorMessage);

private:
    void OnFrame() override;
    // Pauses matter to rewarded videos alone here: the controller is told of both the pause and
    // the return.
    void OnPauseChanged(bool isPaused) override { _rewardVideoAdController.OnAppPause(isPaused); }

    AdControllerBase* FindController(EAdType adType) const;

    // The editable form of the map, listed among the described members. Left empty, it makes the
    // game's ids serve as the network's.
    std::vector<PlacementIdMapEntry> _placementIdMap;

    InterstitialAdController _interstitialAdController;
    BannerAdController _bannerAdController;
    RewardVideoAdController _rewardVideoAdController;
    // Points at the three members above, so a copy of this object would still drive the
    // controllers of the first one. A new ad type needs a controller and an entry here, or its
    // requests are refused.
    const std::map<EAdType, AdControllerBase*> _adControllers{{EAdType::INTERSTITIAL, &_interstitialAdController},
                                                              {EAdType::BANNER, &_bannerAdController},
                                                              {EAdType::REWARD_VIDEO, &_rewardVideoAdController}};
    // Empty until the first look-up, and then kept for the life of the object.
    std::optional<std::map<std::string, std::string>> _runtimePlacementIdMap;

    BOOST_DESCRIBE_CLASS(AdSystemBase, (engine::Component), (), (), (_placementIdMap))
};

}  // namespace VeltoEngine::Ads
