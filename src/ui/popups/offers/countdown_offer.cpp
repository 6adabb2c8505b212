/*
 * Runs a side button with a countdown and the centre panel it opens, where a video earns the
 * reward. OnFrame drives it all: it counts down, shows the side button or the panel but not both,
 * and starts a side offer when no time is left. At its end the countdown either starts over or
 * leads to PulseAndClose, during which _skipUpdate halts the frame work. Subclasses supply the
 * placement, the reward and the reset of the game's own countdown.
 */
#include "ui/popups/offers/countdown_offer.h"

#include "audio/sound/audio_helper.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "game/global_defines.h"
#include "services/ads/project_ad_facade.h"
#include "services/analytics/project_analytics_facade.h"

namespace {

/// The share of the countdown between two pulses.
constexpr float PULSE_INTERVAL = 0.333f;
constexpr float PULSE_BOUNCE = 0.82f;
constexpr float CLOSING_SECONDS = 0.368f;

}  // namespace

ENGINE_REGISTER(CountdownOffer);

void CountdownOffer::OnCreate() {
    GamePopup::OnCreate();
    layout::SetActive(_bar, !_bypassCountdown);
}

void CountdownOffer::OnShowScreen() {
    GamePopup::OnShowScreen();
    // With no time left, the first frame starts the side offer.
    _hideSidePopupCountdown = 0;
    _showSidePopup = true;
    // The last showing may have been ended from outside, while it was closing or with its panel open.
    _showCenterPopup = _skipUpdate = false;
    layout::SetAlpha(_centerCanvas, 0);
    ProjectAnalyticsFacade::OnRewardVideoAdOffered(_adPlacementID);
}

void CountdownOffer::OnExitScreen() {
    GamePopup::OnExitScreen();
    ResetGameCountdown();
}

void CountdownOffer::OnFrame() {
    if (_skipUpdate) return;
    // Comes first, as the rest of the frame asks about the video by its placement.
    UpdatePlacement();
    GamePopup::OnFrame();
    if (_hideSidePopupCountdown > 0) RunCountdown();

    if (_showCenterPopup) {
        layout::SetAlpha(_centerCanvas, AlphaForAd(_adPlacementID));
        SetSidePopupVisible(false);
    } else if (_hideSidePopupCountdown <= 0 && !_skipUpdate) {
        // _skipUpdate is tested again because RunCountdown may have begun the closing in this very
        // frame, and a new offer must not start on top of it.
        StartSideOffer();
    }
    layout::SetTakesInput(_centerCanvas, _showCenterPopup);
}

void CountdownOffer::RunCountdown() {
    const float left = _hideSidePopupCountdown / _showAdPopupTime;
    layout::SetFill(_countdownBarImg, left);
    _hideSidePopupCountdown -= engine::time::Delta();

    // Each whole step is one flash. When bypassing, the value runs from 0 to about 1 between
    // pulses. Otherwise flashes crowd towards the end: over 15 seconds the value stays between
    // about 13 and 16.3 in the first half, then falls from 13.1 to 0.
    const float blinks =
        _bypassCountdown ? (_prevFracCountdown - left) * 3 : (2 - left * left) * left * _showAdPopupTime;
    if (_iconImg) _iconImg->SetColor(Lerp(engine::colors::WHITE, _pulseTint, std::abs(std::sin(blinks * engine::PI))));

    if (_prevFracCountdown - left > PULSE_INTERVAL) {
        Pulse();
        // Lowered by the interval instead of set to the share left, so a late frame does not shift
        // later pulses. Over 15 seconds they come after about 5 and 10.
        _prevFracCountdown -= PULSE_INTERVAL;
    }
    if (_hideSidePopupCountdown <= 0) OnCountdownEnded();
}

void CountdownOffer::OnCountdownEnded() {
    if (_bypassCountdown) {
        _hideSidePopupCountdown = _showAdPopupTime;
        return OnCountdownRestarted();
    }
    layout::SetFill(_countdownBarImg, 0);
    _hideSidePopupCountdown = 0;
    ResetGameCountdown();
    // An open panel keeps the offer from closing under the player.
    if (_centerCanvas && _centerCanvas->Alpha() > 0) return;
    layout::Bounce(_sidePanelReact, 1);
    _skipUpdate = true;
    HideSidePopup();
}

void CountdownOffer::StartSideOffer() {
    _hideSidePopupCountdown = _showAdPopupTime;
    _prevFracCountdown = 1;
    if (_showSidePopup && ProjectAdFacade::IsRewardVideoAdAvailable(_adPlacementID)) {
        layout::Bounce(_sidePanelReact, 1);
        _showSidePopup = false;
    }
    SetSidePopupVisible(true);
}

void CountdownOffer::SetSidePopupVisible(bool visible) {
    layout::SetAlpha(_sideCanvas, visible ? AlphaForAd(_adPlacementID) : 0);
    layout::SetTakesInput(_sideCanvas, visible && ProjectAdFacade::IsRewardVideoAdAvailable(_adPlacementID));
}

void CountdownOffer::HideSidePopup() {
    StartRoutine(PulseAndClose());
}

engine::Routine CountdownOffer::PulseAndClose() {
    _hideSidePopupCountdown = 0;
    layout::SetFill(_countdownBarImg, 0);
    Pulse();
    co_await engine::Seconds(CLOSING_SECONDS);
    _skipUpdate = false;
    // Time is put back before closing, since a frame that finds none left would start a new side
    // offer.
    _hideSidePopupCountdown = _showAdPopupTime;
    Close();
}

void CountdownOffer::Pulse() {
    layout::Bounce(_sidePanelReact, PULSE_BOUNCE);
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_HELPER_SAVE_ME);
}

void CountdownOffer::HideCenterPopup() {
    _showCenterPopup = false;
    layout::SetAlpha(_centerCanvas, 0);
    layout::SetTakesInput(_centerCanvas, false);
    _hideSidePopupCountdown = _showAdPopupTime;
}

void CountdownOffer::OnBtnShowPopup() {
    // OnFrame counts down only above 0, so this stops the clock while the panel is open.
    _hideSidePopupCountdown = 0;
    _showCenterPopup = true;
    layout::Bounce(_centerPanelReact, 1);
}

void CountdownOffer::OnBtnWatchAd() {
    // A video that earned nothing ends the offer just as the close button does.
    WatchAd(_adPlacementID, [this](bool rewarded) { rewarded ? GiveReward() : OnBtnClose(); });
}

void CountdownOffer::OnBtnClose() {
    PlayClick();
    HideCenterPopup();
    Close();
}

void CountdownOffer::GiveReward() {
    Reward();
    HideCenterPopup();
    Close();
}
