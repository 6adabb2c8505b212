/*
 * Opens each popup in an overlay flow and ends that flow to close it; whether a flow exists
 * decides if there is anything to do. Subclasses share the stick fade, the rewarded video request
 * and the delayed close built here.
 */
#include "ui/popups/game_popup.h"

#include "audio/sound/audio_helper.h"
#include "engine/reflection/type_of.h"
#include "game/game_manager.h"
#include "services/ads/ad_facade.h"
#include "services/ads/project_ad_facade.h"
#include "ui/layout_parts.h"

namespace {

constexpr float STICK_FADE_SECONDS = 0.25f;

}  // namespace

ENGINE_REGISTER(GamePopup);

void GamePopup::Open() {
    if (!_pScreenFlow()) ShowPopupOverlay(*this);
}

void GamePopup::Close() {
    if (_pScreenFlow()) EndFlow();
}

void GamePopup::ToggleFtueHand(bool isActive) {
    layout::SetActive(_ftueHand, isActive);
}

void GamePopup::PlayClick() {
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_BUTTON_CLICK);
}

float GamePopup::AlphaForAd(const std::string& placement) {
    return ProjectAdFacade::IsRewardVideoAdAvailable(placement) ? 1 : UNAVAILABLE_ALPHA;
}

bool GamePopup::HaveAdsBeenRemoved() {
    const auto ads = VeltoEngine::Ads::AdFacade::_pInstance();
    return ads && ads->_pHaveAdsBeenRemoved();
}

void GamePopup::OnShowScreen() {
    ScreenBase::OnShowScreen();
    // A new showing can ask for a video even if the last request was left unanswered.
    _isWatchingAd = false;
    if (HidesStick()) GameManager::FadeJoystick(0, STICK_FADE_SECONDS, true);
}

void GamePopup::OnExitScreen() {
    ScreenBase::OnExitScreen();
    GameManager::FadeJoystick(1, STICK_FADE_SECONDS, true);
}

bool GamePopup::WatchAd(const std::string& placement, RewardCallback onAnswer) {
    // The exchange sets the flag and yields its old value, so a second press stops here. The
    // callback must clear the flag to allow another request in the same showing.
    if (std::exchange(_isWatchingAd, true)) return false;
    PlayClick();
    ProjectAdFacade::ShowRewardVideoAd(placement, [self = engine::Ref(*this), onAnswer](bool rewarded) {
        // The answer may come much later, and is dropped if the popup's reference has become null.
        if (self) onAnswer(rewarded);
    });
    return true;
}

void GamePopup::HideAfter(float seconds) {
    // While a removal is pending, another call keeps the first timer.
    if (_pIsShowing() && !_removeCorountine) _removeCorountine = StartRoutine(RemoveAfter(seconds));
}

engine::Routine GamePopup::RemoveAfter(float removeDelay) {
    co_await engine::Seconds(removeDelay);
    Close();
}
