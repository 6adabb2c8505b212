/*
 * Opens the armory when the player enters the trigger, and counts down while the popup shows
 * before equipping the bat and moving the camera in. Leaving clears the bat poses and closes the
 * popup.
 */
#include "ui/popups/home/armory_reveal.h"

#include "characters/player/player.h"
#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/reflection/type_of.h"
#include "game/game_manager.h"
#include "ui/popups/home/screen_overlay_armory.h"

using namespace GlobalDefines;

namespace {

constexpr float FOCUS_SECONDS = 3.5f;

bool IsArmoryShowing() {
    const auto armory = ScreenOverlayArmory::_pInstance();
    return armory && armory->_pIsShowing();
}

}  // namespace

ENGINE_REGISTER(ArmoryReveal);

void ArmoryReveal::OnTriggerEnter(engine::Collider& other) {
    if (!other.HasTag(TAG_PLAYER) || IsArmoryShowing()) return;
    _focusCountdown = FOCUS_SECONDS;
    ScreenOverlayArmory::_pInstance()->Open();
}

void ArmoryReveal::OnTriggerStay(engine::Collider& other) {
    if (!IsArmoryShowing()) return;
    _focusCountdown -= engine::time::Delta();
    if (!other.HasTag(TAG_PLAYER) || _focusCountdown >= 0) return;

    // Going back to 0, not to the full wait, lets the next stay step repeat the pose and the hook
    // camera. That restores both after an upgrade has put the bat away and returned the camera to
    // FOLLOW.
    _focusCountdown = 0;
    if (const auto player = GameManager::_pPlayer().As<Player>()) {
        player->EquipBat(true);
        player->_pAnimator()->SetBool(ANIM_IS_IDLE_WITH_BAT, true);
    }
    GameManager::SwitchCamera(GameManager::ECamera::HOOK);
}

void ArmoryReveal::OnTriggerExit(engine::Collider& other) {
    const auto player = GameManager::_pPlayer();
    if (!other.HasTag(TAG_PLAYER) || !player) return;
    // The player may walk out in the middle of an upgrade, so whichever pose is on has to go.
    for (const int flag : {ANIM_IS_IDLE_WITH_BAT, ANIM_IS_UPGRADING_BAT, ANIM_IS_ATTACKING_WITH_BAT}) {
        player->_pAnimator()->SetBool(flag, false);
    }
    if (IsArmoryShowing()) ScreenOverlayArmory::_pInstance()->OnBtnClose();
}
