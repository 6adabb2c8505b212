/*
 * Declares four back-ends whose settings are open to reflection, while the inactive base they
 * share answers false to wanting activity, to initialising and to supporting any ad type. Three of
 * them build on the controllers of AdSystemBase; TapDaq starts from PlainAdSystem and owns a map
 * of controllers instead. Members named in a class description are its settings, and those left
 * out are state of the running object.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "services/ads/systems/inactive_ad_system.h"

// Back-ends on controllers, for networks that this game is not connected to. They hold their settings, make no call to
// any network, and never serve a placement.
namespace VeltoEngine::Ads {

class AdSystem_Adincube : public InactiveControllerAdSystem {
public:
    static constexpr const char* LOG_TAG = "[AdSystem_Adincube] ";

    std::string _pAdSystemId() const override { return "AdinCube"; }
    /// Which network served the last ad of a type: none ever has.
    std::optional<std::string> GetAdNetwork(EAdType) const { return std::nullopt; }

    // Both answers set the same flag: it records that the user was asked, not what they chose.
    void OnUserConsentAccepted() { _hasAskedUserConsent = true; }
    void OnUserConsentDeclined() { _hasAskedUserConsent = true; }
    // Failing to fetch and failing to show end in the same report, so the base cannot tell them
    // apart.
    void OnRewardVideoFetchError(std::string_view errorCode) { OnRewardVideoAdError(errorCode); }
    void OnRewardVideoError(std::string_view errorCode) { OnRewardVideoAdError(errorCode); }

private:
    std::string _androidAppKey;
    std::string _iosAppKey;
    int _bannerSize = 0;
    int _bannerPos = 0;
    // Left out of the description below, so it is not a setting.
    bool _hasAskedUserConsent = false;

    // Names AdSystemBase as the base because the inactive classes in between carry no description.
    // The last group is for private members, where a new setting belongs.
    BOOST_DESCRIBE_CLASS(AdSystem_Adincube, (AdSystemBase), (), (),
                         (_androidAppKey, _iosAppKey, _bannerSize, _bannerPos))
};

// The underscore in NULL_ is needed because NULL is a standard macro.
enum class ETargetPlatform { NULL_, STANDALONE, ANDROID, IOS, WEBPLAYER, WEBGL, WSA, TVOS, SWITCH };
// Repeats the values by hand, so a value added to the enum must be added here too or reflection
// will not list it.
BOOST_DESCRIBE_ENUM(ETargetPlatform, NULL_, STANDALONE, ANDROID, IOS, WEBPLAYER, WEBGL, WSA, TVOS, SWITCH)

class AdSystem_AppLovin : public InactiveControllerAdSystem {
public:
    static constexpr const char* LOG_TAG = "[AdSystem_AppLovin] ";

    // One left at its defaults has the platform NULL_, so FindAdUnitId passes over it.
    struct AdUnit {
        ETargetPlatform _platform = ETargetPlatform::NULL_;
        EAdType _adType = EAdType::NULL_;
        std::string _adUnitId;

        // These members are public, so they stand in the second group and not the last.
        BOOST_DESCRIBE_CLASS(AdUnit, (), (_platform, _adType, _adUnitId), (), ())
    };

    std::string _pAdSystemId() const override { return "AppLovin"; }
    /// That of the first Android unit of the type.
    std::optional<std::string> FindAdUnitId(EAdType adType) const;

private:
    std::string _sdkKey;
    // Order matters: where two units share platform and type, the earlier one is found.
    std::vector<AdUnit> _adUnits;
    int _bannerPos = 0;
    engine::Color _bannerColour;

    BOOST_DESCRIBE_CLASS(AdSystem_AppLovin, (AdSystemBase), (), (), (_sdkKey, _adUnits, _bannerPos, _bannerColour))
};

/// Apart from the videos' availability, this network's callbacks are the base's reports.
class AdSystem_IronSource : public InactiveControllerAdSystem {
public:
    static constexpr const char* LOG_TAG = "[AdSystem_IronSource] ";

    enum class EBannerSize { BANNER, LARGE, RECTANGLE, SMART };
    BOOST_DESCRIBE_NESTED_ENUM(EBannerSize, BANNER, LARGE, RECTANGLE, SMART)

    std::string _pAdSystemId() const override { return "IronSource"; }
    // Overrides the inactive base's version, which logs a warning on each call, and returns the
    // event directly.
    AdFacade::DOnAdRevenue& _pOnAdRevenue() override { return _onAdRevenue; }
    // The child key needs the switch on and an age up to the limit: with a limit of 12, an age of
    // 12 gets the child key and 13 the ordinary one. An age still at -1 is below any limit from 0
    // up, so it counts as a child's.
    const std::string& _pAppKey() const {
        return _isEnableChildAppKeys && _maxChildAge >= _userAge ? _appKeyAndroid_Child : _appKeyAndroid;
    }
    void OnRewardVideoAvailabilityChanged(bool isAvailable);

private:
    std::string _appKeyAndroid;
    std::string _appKey_iOS;
    std::string _appKeyAndroid_Child;
    std::string _appKey_iOS_Child;
    bool _isEnableChildAppKeys = false;
    int _maxChildAge = 0;
    std::vector<EAdType> _adTypes;
    EBannerSize _bannerSize = EBannerSize::BANNER;
    int _bannerPos = 0;
    // Stays -1 until an age is known.
    int _userAge = -1;
    // Empty until the first change of availability is reported.
    std::optional<EAdState> _rvAdStateCached;

    BOOST_DESCRIBE_CLASS(AdSystem_IronSource, (AdSystemBase), (), (),
                         (_appKeyAndroid, _appKey_iOS, _appKeyAndroid_Child, _appKey_iOS_Child, _isEnableChildAppKeys,
                          _maxChildAge, _adTypes, _bannerSize, _bannerPos))
};

/// Keeps a controller for each placement rather than for each type.
class AdSystem_TapDaq : public InactiveAdSystem<PlainAdSystem> {
public:
    static constexpr const char* LOG_TAG = "[AdSystem_TapDaq] ";

    enum class EBannerSize { STANDARD, LARGE, MEDIUM, FULL, LEADERBOARD, SMART, CUSTOM };
    BOOST_DESCRIBE_NESTED_ENUM(EBannerSize, STANDARD, LARGE, MEDIUM, FULL, LEADERBOARD, SMART, CUSTOM)
    enum class EBannerPos { TOP, BOTTOM, CUSTOM };
    BOOST_DESCRIBE_NESTED_ENUM(EBannerPos, TOP, BOTTOM, CUSTOM)

    std::string _pAdSystemId() const override { return "TapDaq"; }
    EAdState GetAdState(const AdPlacementDefinition& placementDef) override;
    bool PreparePlacement(const AdPlacementDefinition& placementDef) override;
    bool ShowPlacement(const AdPlacementDefinition& placementDef, DAdResultCallback onResult) override;
    bool HideBanner(const AdPlacementDefinition& placementDef) override;
    void OnPlacementError(const AdPlacementDefinition& placementDef) override;

    /// Made on first use. Null, after an error, for an empty id or an offerwall.
    AdControllerBase* GetAdController(const AdPlacementDefinition& placementDef);

private:
    EBannerSize _bannerSize = EBannerSize::STANDARD;
    EBannerPos _bannerPos = EBannerPos::TOP;
    // Owns the controllers. Adding an entry moves none of them, so a pointer from GetAdController
    // stays good as long as its entry is neither removed nor replaced.
    std::map<std::string, std::unique_ptr<AdControllerBase>> _adControllers;

    BOOST_DESCRIBE_CLASS(AdSystem_TapDaq, (engine::Component), (), (), (_bannerSize, _bannerPos))
};

}  // namespace VeltoEngine::Ads
