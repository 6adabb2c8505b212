/*
 * Offers the hook and, in the first tutorial stage, darkens the screen and shows the hand.
 * Pressing the button switches the player to hooking and replaces this popup with the one that
 * stops it.
 */
#include "ui/popups/voyage/screen_overlay_start_hooking.h"

#include "characters/character_base.h"
#include "engine/reflection/type_of.h"
#include "game/game_manager.h"
#include "ui/layout_parts.h"
#include "ui/popups/voyage/screen_overlay_stop_hooking.h"
#include "ui/tutorial/ftue_controller.h"

namespace {

constexpr float BLACKOUT_IN_SECONDS = 0.5f;
constexpr float BLACKOUT_OUT_SECONDS = 0.25f;

}  // namespace

ENGINE_REGISTER(ScreenOverlayStartHooking);

void ScreenOverlayStartHooking::OnShowScreen() {
    GamePopup::OnShowScreen();
    // A new save reads as stage 1, so it gets the lesson. From stage 2 on there is neither
    // blackout nor hand.
    const bool isFirstLesson = FtueController::GetFtueStage() <= 1;
    if (isFirstLesson) layout::Fade(_blackout, 1, BLACKOUT_IN_SECONDS);
    layout::SetActive(_blackout, isFirstLesson);
    ToggleFtueHand(isFirstLesson);
}

void ScreenOverlayStartHooking::OnExitScreen() {
    GamePopup::OnExitScreen();
    layout::Fade(_blackout, 0, BLACKOUT_OUT_SECONDS);
}

void ScreenOverlayStartHooking::OnBtnHook() {
    PlayClick();
    GameManager::_pPlayer()->AbortCurrentBehaviour();
    GameManager::_pPlayer()->TryStartBehaviour(BehaviourBase::EBehaviour::USE_HOOK);
    Close();
    // The instance is used directly, so the stop popup must exist by now.
    ScreenOverlayStopHooking::_pInstance()->Open();
}
