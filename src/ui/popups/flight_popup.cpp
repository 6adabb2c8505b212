/*
 * Opens and closes the flight confirmation, with a cooldown after a cancel that both Show and
 * OnShowScreen check. Hiding is delayed, so a Show that comes in time keeps the popup open.
 */
#include "ui/popups/flight_popup.h"

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "ui/layout_parts.h"
#include "ui/tutorial/ftue_controller.h"

namespace {

constexpr float REMOVE_DELAY = 0.25f;
/// So that standing still at the beacon does not reopen it at once.
constexpr float CANCEL_COOLDOWN_SECONDS = 2;

}  // namespace

ENGINE_REGISTER(FlightPopup);

void FlightPopup::Show() {
    if (IsCoolingDown()) return;
    CancelDelayedHide();
    Open();
}

void FlightPopup::Hide() {
    HideAfter(REMOVE_DELAY);
}

void FlightPopup::OnBtnCancel() {
    // A cancel at 10 seconds makes IsCoolingDown true until 12.
    _showCooldownTime = engine::time::SinceStart() + CANCEL_COOLDOWN_SECONDS;
    PlayClick();
    Close();
}

void FlightPopup::OnShowScreen() {
    if (IsCoolingDown()) return;
    GamePopup::OnShowScreen();
    const bool isTutorial = FtueController::_pIsFtueActive();
    // While the tutorial runs, the cancel button is dimmed and deaf and the hand is shown.
    layout::SetUsable(_cancelBtnCanvasGroup, !isTutorial, DISABLED_ALPHA);
    ToggleFtueHand(isTutorial);
}

bool FlightPopup::IsCoolingDown() const {
    return engine::time::SinceStart() < _showCooldownTime;
}

void FlightPopup::OnDecision(GameManager::EGameState gameState) {
    Hide();
    GameManager::SwitchGameState(gameState);
}
