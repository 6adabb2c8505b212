#pragma once

#include <functional>

#include "services/ads/ad_types.h"

namespace VeltoEngine::Ads {

/// Networks report a rewarded video's close and its reward as two events, in either order. This makes one result of
/// them: a close with no reward by the next Tick is a skip.
class RvResultHandler {
public:
    static constexpr const char* LOG_TAG = "[RvResultHandler] ";
    static constexpr float FALLBACK_ON_CONTINUE_TIME_DEFAULT = 1;

    /// False when the previous video is still being processed.
    bool PreShowRewardVideo();
    void OnRewardVideoComplete();
    void OnRewardVideoClosed();
    void Tick(float dt);
    void OnAppPause(bool pause);
    void CheckHandleMissingOnContinue();
    void Continue(EAdResult result);

    /// Takes the result, once.
    DAdResultCallback _OnContinue;
    /// Called when the app is back from the ad and the network never reports the close.
    std::function<void()> _OnMissingOnContinue;

private:
    float _fallbackOnContinueTime = FALLBACK_ON_CONTINUE_TIME_DEFAULT;
    float _waitingForOnContinueTimer = 0;
    bool _isPausingForAd = false;
    bool _isWaitingForOnContinue = false;
    bool _giveRewardOnClose = false;
    bool _isDelayingOnContinue = false;
};

}  // namespace VeltoEngine::Ads
