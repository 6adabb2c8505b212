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

/// What stands behind NobraBrelk. This base is the shipped one: it has no ads and sends nothing anywhere. A build that
/// talks to real services derives from it, and answers through Events on the main thread.
///
/// `placementName` is the game's name for a placement, and `placementId` the mediation's, empty for its default.
class NobraBridge {
public:
    virtual ~NobraBridge() = default;

    /// A bridge that needs time clears the flag at first, and raises Events::onInitialized when it sets it.
    struct {
        bool initialized = true;
    } initializationStatus;

    virtual bool IsRewardedVideoAdAvailable(const std::string& /*placementId*/) { return false; }
    virtual void ShowRewardedVideoAd(const std::string& /*placementName*/, const std::string& /*placementId*/) {}
    virtual bool IsInterstitialAvailable(const std::string& /*placementId*/) { return false; }
    virtual void ShowInterstitial(const std::string& /*placementName*/, const std::string& /*placementId*/) {}
    virtual void LoadBanner(BannerSize, BannerPosition, const std::string& /*placementId*/,
                            engine::Color /*background*/) {}
    virtual void ShowBanner(const std::string& /*placementId*/) {}
    virtual void HideBanner(const std::string& /*placementId*/) {}

    virtual void SetUserIsAboveRequiredAge(bool /*consent*/) {}
    virtual void SetAnalyticsTrackingConsentGranted(bool /*consent*/) {}
    virtual void SetTailoredAdsConsentGranted(bool /*consent*/) {}

    virtual void TrackProgressionEvent(ProgressionStatus, const std::string& /*progression01*/, int /*score*/) {}
    virtual void TrackDesignEvent(const std::string& /*eventName*/, float /*eventValue*/) {}
    virtual void TrackAdEvent(AdAction, AdType, const std::string& /*adNetwork*/,
                              const std::string& /*adPlacementId*/) {}
};

}  // namespace NobraGames::NobraBrelk
