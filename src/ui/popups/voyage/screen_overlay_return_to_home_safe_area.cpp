/*
 * Confirms the flight home: the beacon, if the scene has one, is told to return first, and then
 * the game state decision is made.
 */
#include "ui/popups/voyage/screen_overlay_return_to_home_safe_area.h"

#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "raft/stations/sos_beacon.h"

ENGINE_REGISTER(ScreenOverlayReturnToHomeSafeArea);

void ScreenOverlayReturnToHomeSafeArea::OnBtnContinue() {
    PlayClick();
    if (const auto beacon = engine::FindInScene<SosBeacon>()) beacon->ReturnToSafeArea();
    OnDecision(GameManager::EGameState::HELICOPTER_RESCUE);
}
