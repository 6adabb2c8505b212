#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/boolean_state_requests.h"
#include "framework/startup/initialisation_object.h"

/// The game's ad policy: it keeps the banner up, tries an interstitial every few seconds and leaves it to AdFacade's
/// pacing to refuse, and gives play code one call for a rewarded video.
class ProjectAdFacade : public InitialisationObject {
public:
    /// True when the reward is to be given now.
    using DOnShowRewardVideoAdResult = std::function<void(bool)>;

    static constexpr const char* INTERSTITIAL_PLACEMENT = "inter";
    static constexpr const char* BANNER_PLACEMENT = "banner";

    /// `onResult` runs exactly once, inside this call or frames later: capture Refs.
    static void ShowRewardVideoAd(const std::string& placement, DOnShowRewardVideoAdResult onResult);
    static bool IsRewardVideoAdAvailable(const std::string& placement);
    static bool IsInterstitialAdAvailable(const std::string& placement) { return IsRewardVideoAdAvailable(placement); }
    static bool IsBannerAdAvailable(const std::string& placement) { return IsRewardVideoAdAvailable(placement); }

    /// One attempt. `onResult` runs when it has ended, whether or not an ad was shown.
    static void CheckShowInterstitialAd(const std::string& placement, std::function<void()> onResult);
    static void CheckActivateInterstitials();
    static void BlockInterstitials(BooleanStateRequests::Source blocker);
    static void UnblockInterstitials(BooleanStateRequests::Source blocker);
    /// Cheap enough for every frame.
    static void SetFtueActive(bool active);

    static void ShowBanner();
    static void HideBanner();
    static void CheckShowHideBannerAd();

    /// Null until the ad settings have been loaded.
    static const std::vector<std::string>* _pPlacementIds();
    bool _pIsInitialized() const { return _currentState == InitialisationState::FINISHED; }

private:
    void OnCreate() override;
    void startInitialising() override;
    void OnFrame() override;

    static void Init(bool andShowBanner);
    static BooleanStateRequests& _blockInterstitialsRequests();
    void UpdateInterstitials();

    static inline bool _blockInterstitials = false;
    static inline bool _isShowingInterstitial = false;
    static inline float _checkShowInterstitialTimer = 0;
    static inline bool _isFtueActive = false;
    static inline bool _wantBannerAd = false;
    static inline bool _isShowingBannerAd = false;
    static inline std::optional<std::vector<std::string>> _placementIDs;

    /// From the end of one attempt to the next.
    float _checkShowInterstitialIntervalSecs = 2;
    bool _showBannerOnLaunch = true;

    BOOST_DESCRIBE_CLASS(ProjectAdFacade, (InitialisationObject), (), (),
                         (_checkShowInterstitialIntervalSecs, _showBannerOnLaunch))
};
