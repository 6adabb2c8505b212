/*
 * Keeps an arrow near the player, turned towards a target. Setting a target, showing the arrow and
 * each late frame all run the same update, which also switches the arrow on or off by distance.
 */
#include "ui/tutorial/direction_arrow.h"

#include "characters/character_base.h"
#include "engine/reflection/type_of.h"
#include "game/game_manager.h"

namespace {

/// How far from the player it stands, and how near to its target it gives up.
constexpr float DISTANCE = 3;

}  // namespace

ENGINE_REGISTER(DirectionArrow);

void DirectionArrow::SetTarget(engine::Ref<engine::Transform> newTarget) {
    target = newTarget;
    Follow();
}

void DirectionArrow::Show() {
    Owner().SetActive(true);
    // This may switch the arrow off again at once if the target is near.
    Follow();
}

void DirectionArrow::Hide() {
    Owner().SetActive(false);
}

void DirectionArrow::Follow() {
    const auto player = GameManager::_pPlayer();
    if (!target || !player) return;
    engine::Transform& arrow = GetTransform();
    // The aim takes the arrow's own height, so only the flat distance counts.
    const engine::Vec3 aim(target->Position().x, arrow.Position().y, target->Position().z);
    const engine::Vec3 offset = aim - arrow.Position();
    const bool isFar = glm::length(offset) > DISTANCE;
    // With the player at x 0 and the target at x 10, the arrow goes to x 3 and stays on, as 7
    // remain. With the target at x 5 it also goes to 3, but only 2 remain, so the next update
    // hides it.
    if (isFar) arrow.SetPosition(player->_pPosition() + engine::Normalized(offset) * DISTANCE);
    Owner().SetActive(isFar);
    arrow.LookAt(aim);
}
