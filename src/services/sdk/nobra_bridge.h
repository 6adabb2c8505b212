#pragma once

#include <string>

#include <boost/describe.hpp>

#include "engine/math/color.h"

namespace NobraGames::NobraBrelk {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };
BOOST_DESCRIBE_ENUM(ProgressionStatus, Undefined, Start, Complete, Fail)
enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
BOOST_DESCRIBE_ENUM(AdAction, Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded)
enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
BOOST_DESCRIBE_ENUM(AdType, Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner)
enum class BannerSize { BANNER, LARGE, RECTANGLE, SMART };
BOOST_DESCRIBE_ENUM(BannerSize, BANNER, LARGE, RECTANGLE, SMART)
enum class BannerPosition { TOP, BOTTOM };
BOOST_DESCRIBE_ENUM(BannerPosition, TOP, BOTTOM)
/// Whether a resource event tells of gaining the resource or of spending it.
enum class ResourceFlowType { Undefined, Source, Sink };
BOOST_DESCRIBE_ENUM(ResourceFlowType, Undefined, Source, Sink)

/// Every call that the publisher's facade takes: ads, consent and analytics.
///
/// `placementName` is the game's name for a placement, and `placementId` the mediation's, empty for its default.
class INobraBrelkBridge {
public:
    using Text = const std::string&;

    virtual ~INobraBrelkBridge() = default;

    /// Makes the services log more, for checking a build by hand.
    virtual void SetDebug(bool isDebug) = 0;
    /// Asks the services to check that they are set up properly, and to log what they find.
    virtual void ValidateIntegration() = 0;
    /// Whether every service has finished starting.
    virtual bool IsInitialized() = 0;

    virtual void ShowRewardedVideoAd(Text placementName, Text placementId) = 0;
    virtual bool IsRewardedVideoAdAvailable(Text placementId) = 0;
    virtual void LoadBanner(BannerSize size, BannerPosition position, Text placementId,
                            engine::Color bannerBackgroundColor) = 0;
    virtual void ShowBanner(Text placementId) = 0;
    virtual void HideBanner(Text placementId) = 0;
    /// Frees a loaded banner; the next needs a new load.
    virtual void DestroyBanner(Text placementId) = 0;
    virtual void ShowInterstitial(Text placementName, Text placementId) = 0;
    virtual bool IsInterstitialAvailable(Text placementId) = 0;

    virtual void SetUserIsAboveRequiredAge(bool consent) = 0;
    virtual void SetTermsAndConditionsAcceptance(bool consent) = 0;
    virtual void SetAnalyticsTrackingConsentGranted(bool consent) = 0;
    virtual void SetTailoredAdsConsentGranted(bool consent) = 0;

    /// `amount` is in the currency's smallest unit.
    virtual void TrackInAppPurchaseEvent(Text currency, int amount, Text itemType, Text itemId, Text cartType) = 0;
    virtual void TrackResourceEvent(ResourceFlowType flowType, Text currency, float amount, Text itemType,
                                    Text itemId) = 0;
    // A progression is named by one to three parts, from the widest to the narrowest.
    virtual void TrackProgressionEvent(ProgressionStatus progressionStatus, Text progression01, int score) = 0;
    virtual void TrackProgressionEvent(ProgressionStatus progressionStatus, Text progression01, Text progression02,
                                       int score) = 0;
    virtual void TrackProgressionEvent(ProgressionStatus progressionStatus, Text progression01, Text progression02,
                                       Text progression03, int score) = 0;
    virtual void TrackErrorEvent(Text message) = 0;
    /// `eventName` is made of colon-separated parts.
    virtual void TrackDesignEvent(Text eventName, float eventValue) = 0;
    virtual void TrackAdEvent(AdAction adAction, AdType adType, Text adNetwork, Text adPlacementId) = 0;
    /// What one shown ad earned.
    virtual void TrackAdRevenue(Text adNetwork, Text adPlacementId, double revenue, Text currency) = 0;
    virtual void TrackAttributionEvent(Text eventName) = 0;
};

/// Up to three values that the analytics service files every later event under.
class ICustomDimensions {
public:
    virtual ~ICustomDimensions() = default;

    virtual void SetCustomDimension01(const std::string& dimension) = 0;
    virtual void SetCustomDimension02(const std::string& dimension) = 0;
    virtual void SetCustomDimension03(const std::string& dimension) = 0;
};

/// What stands behind NobraBrelk, which hands it every call. This base is the shipped one: it has no ads and sends
/// nothing anywhere. A build that talks to real services derives from it, and answers through Events on the main
/// thread.
class NobraBridge : public INobraBrelkBridge, public ICustomDimensions {
public:
    /// A bridge that needs time clears the flag at first, and raises Events::onInitialized when it sets it.
    struct {
        bool initialized = true;
    } initializationStatus;

    void SetDebug(bool /*isDebug*/) override {}
    void ValidateIntegration() override {}
    bool IsInitialized() override { return initializationStatus.initialized; }

    void ShowRewardedVideoAd(Text /*placementName*/, Text /*placementId*/) override {}
    bool IsRewardedVideoAdAvailable(Text /*placementId*/) override { return false; }
    void LoadBanner(BannerSize, BannerPosition, Text /*placementId*/, engine::Color /*background*/) override {}
    void ShowBanner(Text /*placementId*/) override {}
    void HideBanner(Text /*placementId*/) override {}
    void DestroyBanner(Text /*placementId*/) override {}
    void ShowInterstitial(Text /*placementName*/, Text /*placementId*/) override {}
    bool IsInterstitialAvailable(Text /*placementId*/) override { return false; }

    void SetUserIsAboveRequiredAge(bool /*consent*/) override {}
    void SetTermsAndConditionsAcceptance(bool /*consent*/) override {}
    void SetAnalyticsTrackingConsentGranted(bool /*consent*/) override {}
    void SetTailoredAdsConsentGranted(bool /*consent*/) override {}

    void TrackInAppPurchaseEvent(Text, int, Text, Text, Text) override {}
    void TrackResourceEvent(ResourceFlowType, Text, float, Text, Text) override {}
    void TrackProgressionEvent(ProgressionStatus, Text, int) override {}
    void TrackProgressionEvent(ProgressionStatus, Text, Text, int) override {}
    void TrackProgressionEvent(ProgressionStatus, Text, Text, Text, int) override {}
    void TrackErrorEvent(Text /*message*/) override {}
    void TrackDesignEvent(Text /*eventName*/, float /*eventValue*/) override {}
    void TrackAdEvent(AdAction, AdType, Text /*adNetwork*/, Text /*adPlacementId*/) override {}
    void TrackAdRevenue(Text, Text, double, Text) override {}
    void TrackAttributionEvent(Text /*eventName*/) override {}

    void SetCustomDimension01(const std::string& /*dimension*/) override {}
    void SetCustomDimension02(const std::string& /*dimension*/) override {}
    void SetCustomDimension03(const std::string& /*dimension*/) override {}
};

}  // namespace NobraGames::NobraBrelk
