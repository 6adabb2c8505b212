/*
 * Returns the player from hooking to walking on the raft, and can show a movement panel in place
 * of its stop button.
 */
#include "ui/popups/voyage/screen_overlay_stop_hooking.h"

#include "characters/character_base.h"
#include "engine/reflection/type_of.h"
#include "game/game_manager.h"
#include "ui/layout_parts.h"

namespace {

constexpr float MOVEMENT_FADE_SECONDS = 0.375f;

}  // namespace

ENGINE_REGISTER(ScreenOverlayStopHooking);

void ScreenOverlayStopHooking::OnBtnStopHook() {
    ToggleFtueHand(false);
    PlayClick();
    GameManager::_pPlayer()->TryStartBehaviour(BehaviourBase::EBehaviour::PLAYER_MOVE_ON_RAFT);
    Close();
}

// Call HideMovementPanel afterwards, or the stop button stays hidden the next time the popup is
// used for hooking.
void ScreenOverlayStopHooking::ShowMovementPanel() {
    layout::SetActive(_stopBtnCanvas, false);
    layout::Fade(_movementCanvas, 1, MOVEMENT_FADE_SECONDS);
    layout::SetActive(_movementftueHand, true);
}

void ScreenOverlayStopHooking::HideMovementPanel() {
    layout::SetActive(_stopBtnCanvas, true);
    // Set at once rather than faded, so the next lesson fades in from 0.
    layout::SetAlpha(_movementCanvas, 0);
    layout::SetActive(_movementftueHand, false);
}
