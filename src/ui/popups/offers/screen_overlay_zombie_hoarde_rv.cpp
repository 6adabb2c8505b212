/*
 * Carries out the horde offer: the reward starts a horde of 15 seconds, and the countdown reset
 * passes on the bypass setting.
 */
#include "ui/popups/offers/screen_overlay_zombie_hoarde_rv.h"

#include "engine/reflection/type_of.h"
#include "game/game_manager.h"

namespace {

constexpr float HORDE_SECONDS = 15;

}  // namespace

ENGINE_REGISTER(ScreenOverlayZombieHoardeRV);

void ScreenOverlayZombieHoardeRV::Reward() {
    GameManager::StartZombieHoarde(HORDE_SECONDS);
}

void ScreenOverlayZombieHoardeRV::ResetGameCountdown() {
    GameManager::ResetZombieHoardeRVCountdown(_pBypassCountdown());
}
