#pragma once

#include <array>
#include <functional>
#include <string>

#include <boost/describe.hpp>

#include "engine/core/ref.h"

namespace VeltoEngine::Ads {

class IAdSystem;

enum class EAdType { NULL_, INTERSTITIAL, BANNER, REWARD_VIDEO, OFFERWALL };
BOOST_DESCRIBE_ENUM(EAdType, NULL_, INTERSTITIAL, BANNER, REWARD_VIDEO, OFFERWALL)

namespace AdType {

inline constexpr std::array AD_TYPES{EAdType::INTERSTITIAL, EAdType::BANNER, EAdType::REWARD_VIDEO, EAdType::OFFERWALL};

constexpr bool IsFullscreen(EAdType type) {
    return type == EAdType::INTERSTITIAL || type == EAdType::REWARD_VIDEO || type == EAdType::OFFERWALL;
}

}  // namespace AdType

enum class EAdState { NOT_READY, PREPARING, READY, SHOW_REQUESTED, SHOWING };
BOOST_DESCRIBE_ENUM(EAdState, NOT_READY, PREPARING, READY, SHOW_REQUESTED, SHOWING)

namespace AdState {

inline constexpr std::array AD_STATES{EAdState::NOT_READY, EAdState::PREPARING, EAdState::READY,
                                      EAdState::SHOW_REQUESTED, EAdState::SHOWING};

constexpr bool IsReady(EAdState state) {
    return state == EAdState::READY;
}

}  // namespace AdState

/// How one show ended.
enum class EAdResult {
    NULL_ = 0,
    OK_BLOCKED = 1,    ///< Pacing or the game's policy held it back.
    OK_SKIPPED = 2,    ///< A rewarded video was closed before its reward.
    OK_COMPLETED = 3,  ///< It ran to its end.
    OK_CLICKED = 4,
    ERROR_UNKNOWN = -1,  ///< The back-end failed.
    ERROR_NO_AD = -2,
    ERROR_STATE = -3,  ///< Another full-screen ad is showing.
    ERROR_NOT_INITIALIZED = -4,
    ERROR_PLACEMENT_ID = -5,
    ERROR_NO_INTERNET = -6,
};
BOOST_DESCRIBE_ENUM(EAdResult, NULL_, OK_BLOCKED, OK_SKIPPED, OK_COMPLETED, OK_CLICKED, ERROR_UNKNOWN, ERROR_NO_AD,
                    ERROR_STATE, ERROR_NOT_INITIALIZED, ERROR_PLACEMENT_ID, ERROR_NO_INTERNET)

struct AdResult {
    static constexpr bool IsOk(EAdResult result) { return result > EAdResult::NULL_; }
    static constexpr bool IsError(EAdResult result) { return result < EAdResult::NULL_; }
    static constexpr bool WasAdShown(EAdResult result) { return result > EAdResult::OK_BLOCKED; }
    static constexpr bool WasAdBlocked(EAdResult result) { return result == EAdResult::OK_BLOCKED; }
    static constexpr bool WasAdClicked(EAdResult result) { return result == EAdResult::OK_CLICKED; }
    static constexpr bool ShouldReward(EAdResult result, bool shouldRewardAdNotReady) {
        return result == EAdResult::OK_COMPLETED || (shouldRewardAdNotReady && result == EAdResult::ERROR_NO_AD);
    }
};

/// May run inside the call that takes it, or frames later: capture Refs.
using DAdResultCallback = std::function<void(EAdResult)>;

/// Gives `result` to a callback that may be empty, and answers what a show that ended at once returns.
inline bool Deliver(const DAdResultCallback& onResult, EAdResult result) {
    if (onResult) onResult(result);
    return AdResult::WasAdShown(result);
}

/// A named place in the game where an ad of one type can appear.
struct AdPlacementDefinition {
    const std::string& _pPlacementID() const { return _placementID; }
    EAdType _pAdType() const { return _adType; }
    bool _pPrepareOnInit() const { return _prepareOnInit; }
    std::string ToString() const;

    std::string _placementID;
    EAdType _adType = EAdType::NULL_;
    bool _prepareOnInit = false;
    /// Forces the back-end. Set at run time only.
    engine::Ref<IAdSystem> _pPreferredAdSystem;
};
BOOST_DESCRIBE_STRUCT(AdPlacementDefinition, (), (_placementID, _adType, _prepareOnInit))

}  // namespace VeltoEngine::Ads
