/*
 * Takes a button press through to one result for the caller. OnButtonShown opens a showing,
 * OnButtonPressed stores the callback and either rewards at once or goes to ShowAd, and
 * DeliverNextResult hands over the outcome. OnButtonGone closes the showing and reports the last
 * thing the user did in it. Ads come from the static handler if one is set, otherwise from
 * AdFacade.
 */
#include "services/ads/reward_video_ad_button_helper.h"

#include <utility>

#include "engine/canvas/controls/button.h"
#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/system/preferences.h"
#include "services/ads/ad_facade.h"
#include "utilities/math_helper.h"

ENGINE_REGISTER(VeltoEngine::Ads::RewardVideoAdButtonHelper);

namespace VeltoEngine::Ads {

void RewardVideoAdButtonHelper::Setup(std::string rvAdButtonId, bool useFTUEMode, std::string analyticsId) {
    _rvAdButtonId = std::move(rvAdButtonId);
    _useFTUEMode = useFTUEMode;
    _analyticsId = std::move(analyticsId);
}

void RewardVideoAdButtonHelper::Initialize() {
    _button = GetComponent<engine::Button>();
    _pressedCount = engine::preferences::GetInt(PressedCountKey(), _pressedCount);
}

void RewardVideoAdButtonHelper::_pPressedCount(int value) {
    if (value == _pressedCount) return;
    _pressedCount = value;
    engine::preferences::SetInt(PressedCountKey(), value);
}

bool RewardVideoAdButtonHelper::_pIsRewardVideoAdReady() const {
    // A handler replaces the facade completely: if it says no, the facade is not asked.
    if (_sRewardVideoAdHandler) return _sRewardVideoAdHandler->IsRewardVideoAdReady(_placementID);
    const auto ads = AdFacade::_pInstance();
    return ads && ads->IsPlacementReady(_placementID);
}

void RewardVideoAdButtonHelper::OnButtonShown() {
    if (_isShowingButton) engine::LogError("{}OnButtonShown: Button already marked as shown", _pLogTag());
    _isShowingButton = true;
    if (_sAnalyticsEventHandler) _sAnalyticsEventHandler->OnRewardVideoAdButtonShown(*this);
    // Cleared for each showing, so that an action from the previous one is not reported again.
    _userAction = EAnalyticsUserAction::NONE;
    _otherUserActionId.clear();
}

void RewardVideoAdButtonHelper::OnOtherUserAction(std::string actionId) {
    if (!_isShowingButton) return;
    _userAction = EAnalyticsUserAction::OTHER;
    _otherUserActionId = std::move(actionId);
}

void RewardVideoAdButtonHelper::OnButtonGone() {
    // The flag is cleared even with no analytics handler, and a second call in a row reports
    // nothing.
    if (!std::exchange(_isShowingButton, false) || !_sAnalyticsEventHandler) return;
    _sAnalyticsEventHandler->OnRewardVideoAdButtonGone(*this, _userAction, _otherUserActionId);
}

void RewardVideoAdButtonHelper::OnButtonPressed(DAdResultCallback onResult) {
    if (!_isShowingButton) {
        engine::LogError("{}OnButtonPressed: Button not marked as shown", _pLogTag());
        Deliver(onResult, EAdResult::ERROR_STATE);
        return;
    }
    // Must come before the callback is stored: a second press would otherwise replace the callback
    // that still waits for the running ad.
    if (_isShowingAd) {
        Deliver(onResult, EAdResult::OK_BLOCKED);
        return;
    }
    _onNextResult = std::move(onResult);
    _userAction = EAnalyticsUserAction::PRESS;
    if (_pIsFTUEMode()) {
        DeliverNextResult(EAdResult::OK_COMPLETED);
    } else {
        ShowAd();
    }
    // Raised last, since _pIsFTUEMode needs the count at 0. In that mode the first press is free,
    // the count becomes 1, and the second press needs an ad. A press that found no ad counts too.
    _pPressedCount(MathHelper::AddToCount(_pressedCount, 1));
}

void RewardVideoAdButtonHelper::ShowAd() {
    // Checked apart from readiness, which is also false when there is no facade, so that the
    // caller can tell ERROR_STATE from ERROR_NO_AD.
    if (!_sRewardVideoAdHandler && !AdFacade::_pInstance()) return DeliverNextResult(EAdResult::ERROR_STATE);
    if (!_pIsRewardVideoAdReady()) return DeliverNextResult(EAdResult::ERROR_NO_AD);
    // Set before the show, as a result that arrives inside the call must be able to clear it.
    _isShowingAd = true;
    const auto onResult = [self = engine::Ref(this)](EAdResult result) {
        if (self) self->OnAdResult(result);
    };
    if (_sRewardVideoAdHandler) return _sRewardVideoAdHandler->ShowRewardVideoAd(_placementID, onResult);
    AdFacade::_pInstance()->ShowPlacement(_placementID, onResult);
}

void RewardVideoAdButtonHelper::OnAdResult(EAdResult result) {
    _isShowingAd = false;
    if (const auto analytics = _sAnalyticsEventHandler; analytics && AdResult::WasAdShown(result)) {
        const bool wasRewarded = AdResult::ShouldReward(result, false);
        // The start is reported here, once the result is known, and not when the video begins.
        analytics->OnRewardVideoAdStarted(*this);
        if (wasRewarded) analytics->OnRewardVideoAdRewarded(*this);
        analytics->OnRewardVideoAdComplete(*this, wasRewarded);
    }
    DeliverNextResult(result);
}

void RewardVideoAdButtonHelper::DeliverNextResult(EAdResult result) {
    Deliver(std::exchange(_onNextResult, nullptr), result);
}

}  // namespace VeltoEngine::Ads
