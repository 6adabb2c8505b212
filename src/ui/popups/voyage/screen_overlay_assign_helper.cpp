/*
 * Asks a yes or no question about a station and keeps the answer in a static field. That field
 * outlives the popup's closing, so the opener can still read it.
 */
#include "ui/popups/voyage/screen_overlay_assign_helper.h"

#include "audio/sound/audio_helper.h"
#include "engine/reflection/type_of.h"
#include "game/global_defines.h"
#include "ui/layout_parts.h"
#include "ui/tutorial/ftue_controller.h"

ENGINE_REGISTER(ScreenOverlayAssignHelper);

void ScreenOverlayAssignHelper::SetIcon(BehaviourBase::EBehaviour behaviour) {
    using enum BehaviourBase::EBehaviour;
    layout::SetActive(_netIcon, behaviour == HELPER_WORK_CLAW);
    layout::SetActive(_wheelIcon, behaviour == HELPER_WORK_WHEEL);
    // A leaf pile reset shares the armory icon. Any behaviour not named here hides all three.
    layout::SetActive(_armoryIcon, behaviour == HELPER_WORK_ARMORY || behaviour == HELPER_RESET_LEAF_PILE);
}

void ScreenOverlayAssignHelper::OnShowScreen() {
    GamePopup::OnShowScreen();
    // Without this reset, leaving without a button would report the previous answer.
    _decision = EDecision::NONE;
    ToggleFtueHand(FtueController::_pIsFtueActive());
}

void ScreenOverlayAssignHelper::OnBtnAssign() {
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_ASSIGN);
    Decide(EDecision::YES);
}

void ScreenOverlayAssignHelper::OnBtnClose() {
    Decide(EDecision::NO);
}

void ScreenOverlayAssignHelper::Decide(EDecision decision) {
    PlayClick();
    // Stored before Close, as the opener reads it on exit.
    _decision = decision;
    Close();
}
