/*
 * Wraps the engine's tweens and the raft's nav mesh into the turns and jumps that behaviours
 * share. The jumps run at linear pace and make a single hop, and they return their tween so that
 * the caller can wait for the landing.
 */
#include "characters/moves.h"

#include "characters/character_base.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"

using engine::Vec3;

namespace Moves {

void TurnTowards(engine::Transform& body, Vec3 direction, float fraction) {
    // A zero vector has no heading to look along, so the body keeps its rotation.
    if (direction == Vec3()) return;
    body.SetRotation(engine::Slerp(body.Rotation(), engine::LookRotation(direction), fraction));
}

engine::Tween Face(engine::Transform& body, Vec3 point, float seconds) {
    return engine::tween::LookAt(body, AtHeight(point, body.Position().y), seconds);
}

void FaceBow(engine::Transform& body) {
    // Older tweens go first, so that a turn or jump still in progress cannot work against the new
    // rotation.
    engine::tween::Kill(body);
    engine::tween::Rotate(body, Vec3(0, 0, 1), TURN_SECONDS).SetEase(engine::Ease::LINEAR);
}

std::optional<Vec3> FindDeckPoint(Vec3 from, float maxDistance) {
    Vec3 point;
    const std::uint32_t deck = GameManager::_pRaft()->GetNavMeshLayerMask();
    if (!GameManager::TryGetValidPositionOnNavMesh(from, maxDistance, deck, point)) return std::nullopt;
    return point;
}

engine::Tween Jump(engine::Transform& body, Vec3 to, Arc arc) {
    return engine::tween::Jump(body, to, arc.power, 1, arc.seconds).SetEase(engine::Ease::LINEAR);
}

engine::Tween JumpAboard(engine::Transform& body, Vec3 to, Arc arc) {
    engine::Transform& raft = GameManager::_pRaft()->GetTransform();
    // The parent must be set before the tween starts, because the target below is converted into
    // the raft's local space.
    if (body.Parent() != &raft) body.SetParent(raft);
    return engine::tween::LocalJump(body, raft.InverseTransformPoint(to), arc.power, 1, arc.seconds)
        .SetEase(engine::Ease::LINEAR);
}

void MatchGaitToAgent(CharacterBase& character) {
    const bool isWalking = character._pNavMeshAgent()->Velocity() != Vec3();
    character._pAnimator()->SetFloat(GlobalDefines::ANIM_MOVE_SPEED, isWalking ? Gait::WALK : Gait::STAND);
}

}  // namespace Moves
