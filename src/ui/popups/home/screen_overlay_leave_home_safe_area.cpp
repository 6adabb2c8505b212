/*
 * Offers the flight from home once the tutorial has reached the departure stage. The plain button
 * decides at once, while the helper button asks for a rewarded video and decides in its answer.
 */
#include "ui/popups/home/screen_overlay_leave_home_safe_area.h"

#include "audio/sound/audio_helper.h"
#include "engine/reflection/type_of.h"
#include "game/voyage/raft.h"
#include "services/analytics/project_analytics_facade.h"
#include "ui/layout_parts.h"
#include "ui/tutorial/ftue_controller.h"

namespace {

/// The stage of the home tutorial at which the player first leaves.
constexpr int FIRST_DEPARTURE_STAGE = 3;

}  // namespace

ENGINE_REGISTER(ScreenOverlayLeaveHomeSafeArea);

void ScreenOverlayLeaveHomeSafeArea::Show() {
    if (FtueController::GetSafeAreaFtueStage() >= FIRST_DEPARTURE_STAGE) FlightPopup::Show();
}

void ScreenOverlayLeaveHomeSafeArea::OnShowScreen() {
    FlightPopup::OnShowScreen();
    // The base method returns early during a cooldown but cannot tell its caller, so the check is
    // repeated before an offer is reported to analytics.
    if (IsCoolingDown() || !_adBtn) return;
    // At stage 3 no helper is offered, however many are at home. From stage 4 on, one is enough.
    const bool canTakeHelper = GameManager::_pRaft()->_helpersAtHomeRaftCount > 0 &&
                               FtueController::GetSafeAreaFtueStage() > FIRST_DEPARTURE_STAGE;
    _adBtn->SetActive(canTakeHelper);
    if (canTakeHelper) ProjectAnalyticsFacade::OnRewardVideoAdOffered(_adPlacementID);
}

void ScreenOverlayLeaveHomeSafeArea::OnBtnContinue() {
    PlayClick();
    OnDecision(GameManager::EGameState::HELICOPTER_LEAVE_HOME_SAFE_AREA);
}

void ScreenOverlayLeaveHomeSafeArea::OnBtnContinueWithHelper() {
    const bool isAsked = WatchAd(_adPlacementID, [this](bool rewarded) {
        _isWatchingAd = false;
        // Without the reward the popup closes at once and no flight starts.
        if (!rewarded) return Close();
        GameManager::TakeHelperToNextLevel();
        OnDecision(GameManager::EGameState::HELICOPTER_LEAVE_HOME_SAFE_AREA);
    });
    if (isAsked) AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_HELPER_EXCITED);
}
