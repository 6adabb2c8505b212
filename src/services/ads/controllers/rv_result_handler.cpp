/*
 * Turns the separate events of one rewarded video into a single result. PreShowRewardVideo opens a
 * round; the close and the reward then arrive in either order, and the second of them, or the Tick
 * after a lone close, leads to Continue. If the app returns from the ad and no close follows, a
 * countdown in Tick ends the round through _OnMissingOnContinue.
 */
#include "services/ads/controllers/rv_result_handler.h"

#include <utility>

#include "engine/core/log.h"
#include "services/ads/ad_facade.h"

namespace VeltoEngine::Ads {

bool RvResultHandler::PreShowRewardVideo() {
    // A video that ended in an error must leave neither its reward nor its countdown to this one.
    _giveRewardOnClose = false;
    _waitingForOnContinueTimer = 0;
    if (_isWaitingForOnContinue) {
        engine::LogError("{}PreShowRewardVideo: The previous reward ad is still being processed (fallback)", LOG_TAG);
        return false;
    }
    if (_isDelayingOnContinue) {
        engine::LogError("{}ShowRewardVideo: The previous reward ad is still being processed (delayed)", LOG_TAG);
        return false;
    }
    _isWaitingForOnContinue = true;
    return true;
}

void RvResultHandler::OnRewardVideoComplete() {
    if (_isDelayingOnContinue) return Continue(EAdResult::OK_COMPLETED);
    _giveRewardOnClose = true;
}

void RvResultHandler::OnRewardVideoClosed() {
    _isWaitingForOnContinue = false;
    if (_giveRewardOnClose) return Continue(EAdResult::OK_COMPLETED);
    _isDelayingOnContinue = true;
}

void RvResultHandler::Tick(float dt) {
    // A timer at 0 means no countdown is running. From 1 s, frames of 0.4 s leave 0.6, 0.2 and
    // -0.2, so the third Tick gives up on the close.
    if (_isWaitingForOnContinue && _waitingForOnContinueTimer > 0) {
        _waitingForOnContinueTimer -= dt;
        CheckHandleMissingOnContinue();
    }
    if (_isDelayingOnContinue) Continue(EAdResult::OK_SKIPPED);
}

void RvResultHandler::OnAppPause(bool pause) {
    if (pause) {
        const auto ads = AdFacade::_pInstance();
        _isPausingForAd = ads && ads->_pIsShowingFullScreenAd();
        if (_isPausingForAd) _waitingForOnContinueTimer = 0;
    } else if (std::exchange(_isPausingForAd, false) && _isWaitingForOnContinue) {
        _waitingForOnContinueTimer = _fallbackOnContinueTime;
        // Tick counts down only a positive timer, so a fallback time of 0 must be settled here.
        CheckHandleMissingOnContinue();
    }
}

void RvResultHandler::CheckHandleMissingOnContinue() {
    if (!_isWaitingForOnContinue || _waitingForOnContinueTimer > 0) return;
    _isWaitingForOnContinue = false;
    // A copy, because the call clears the member.
    if (const auto onMissing = _OnMissingOnContinue) onMissing();
}

void RvResultHandler::Continue(EAdResult result) {
    _isDelayingOnContinue = false;
    // The member is emptied before the call, so a second Continue cannot deliver to the same
    // callback.
    Deliver(std::exchange(_OnContinue, nullptr), result);
}

}  // namespace VeltoEngine::Ads
