/*
 * Presents the choice at a safe haven and carries it out. What is shown depends on the number of
 * survivors: a crowd can be saved only through a video, while a single one is saved at once. Each
 * choice that goes through switches the haven's state and then gives the player a matching
 * behaviour. A video that ends without a reward closes the popup and changes neither.
 */
#include "ui/popups/voyage/screen_overlay_safe_haven_choice.h"

#include "audio/sound/audio_helper.h"
#include "characters/character_base.h"
#include "engine/reflection/type_of.h"
#include "game/game_manager.h"
#include "game/world/safe_haven.h"
#include "services/ads/project_ad_facade.h"
#include "services/analytics/project_analytics_facade.h"
#include "ui/layout_parts.h"
#include "ui/popups/voyage/screen_overlay_start_hooking.h"
#include "ui/tutorial/ftue_controller.h"

using EBehaviour = BehaviourBase::EBehaviour;

namespace {

constexpr const char* SURVIVORS_PLACEMENT = "sh_survivors";
constexpr const char* BOTH_PLACEMENT = "safehavenboth";
constexpr float REMOVE_DELAY = 1;

// The haven changes state before the player starts to move. Without a current haven only the
// player's behaviour changes. The old behaviour is aborted first to make way for the new one.
void OnDecision(SafeHaven::EState state, EBehaviour playerBehaviour) {
    if (const auto haven = GameManager::_pCurrentSafeHaven()) haven->SwitchState(state);
    GameManager::_pPlayer()->AbortCurrentBehaviour();
    GameManager::_pPlayer()->TryStartBehaviour(playerBehaviour);
}

/// A crowd takes a video to save.
bool HasCrowd() {
    const auto haven = GameManager::_pCurrentSafeHaven();
    // One survivor is no crowd, two are. No haven counts as no crowd.
    return haven && haven->_pHelpers().size() > 1;
}

}  // namespace

ENGINE_REGISTER(ScreenOverlaySafeHavenChoice);

void ScreenOverlaySafeHavenChoice::Show() {
    // A Hide from less than a second ago may still be pending and would close the popup just after
    // it opens.
    CancelDelayedHide();
    if (const auto hookOffer = ScreenOverlayStartHooking::_pInstance()) hookOffer->Close();
    Open();
}

void ScreenOverlaySafeHavenChoice::Hide() {
    HideAfter(REMOVE_DELAY);
}

void ScreenOverlaySafeHavenChoice::OnShowScreen() {
    GamePopup::OnShowScreen();
    if (GameManager::_pCurrentSafeHaven()) PresentHaven();
    ToggleFtueHand(FtueController::_pIsFtueActive() && GameManager::GetStage() == 0);
}

// Needs a current haven, which OnShowScreen checks. The offer is reported on showing, before any
// button is pressed.
void ScreenOverlaySafeHavenChoice::PresentHaven() {
    const bool hasCrowd = HasCrowd();
    if (hasCrowd) {
        ProjectAnalyticsFacade::OnRewardVideoAdOffered(SURVIVORS_PLACEMENT);
    } else {
        // With nothing to pick up, robbing is disabled.
        layout::SetUsable(_robBtnCanvasGroup, !GameManager::_pCurrentSafeHaven()->_pPickups().empty(), DISABLED_ALPHA);
    }
    for (const auto& part : {_survivorTextObj, _adBothObj}) layout::SetActive(part, !hasCrowd);
    for (const auto& part : {_survivorsTextObj, _manyHelpersObj, _noBtnObj}) layout::SetActive(part, hasCrowd);
}

void ScreenOverlaySafeHavenChoice::OnFrame() {
    GamePopup::OnFrame();
    // Checked each frame because availability can change while the popup is open. Both placements
    // must have a video, and level 0 never offers this choice.
    const bool canHaveBoth = GameManager::GetStage() > 0 && ProjectAdFacade::IsRewardVideoAdAvailable(BOTH_PLACEMENT) &&
                             ProjectAdFacade::IsRewardVideoAdAvailable(SURVIVORS_PLACEMENT);
    layout::SetUsable(_adBtnCanvasGroup, canHaveBoth, UNAVAILABLE_ALPHA);
}

void ScreenOverlaySafeHavenChoice::OnBtnSave() {
    PlayClick();
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_HELPER_EXCITED);
    const auto save = [this](bool isGranted) {
        if (isGranted) OnDecision(SafeHaven::EState::SAVE_HELPER, EBehaviour::PLAYER_MOVE_ON_RAFT);
        Close();
    };
    // Without a crowd the same callback runs at once, as if a video had been rewarded.
    if (!HasCrowd()) return save(true);
    if (WatchAd(SURVIVORS_PLACEMENT, save)) Close();
}

void ScreenOverlaySafeHavenChoice::OnBtnNo() {
    PlayClick();
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_ENVIRONMENT_HIT);
    // This only requests a restart of the tutorial script, and only above level 1. The controller
    // acts on it in its own frame.
    FtueController::GetBackOnWheelReminder();
    OnDecision(SafeHaven::EState::ABANDON, EBehaviour::PLAYER_MOVE_ON_RAFT);
    Close();
}

void ScreenOverlaySafeHavenChoice::OnBtnRob() {
    PlayClick();
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_ROB);
    OnDecision(SafeHaven::EState::ROB, EBehaviour::JUMP_TO_SAFE_HAVEN);
    Close();
}

void ScreenOverlaySafeHavenChoice::OnBtnAd() {
    const auto takeBoth = [this](bool rewarded) {
        // Taking both sends the player across to the haven, as robbing does. Saving alone keeps
        // the player on the raft.
        if (rewarded) OnDecision(SafeHaven::EState::BOTH, EBehaviour::JUMP_TO_SAFE_HAVEN);
        Close();
    };
    if (WatchAd(BOTH_PLACEMENT, takeBoth)) Close();
}
