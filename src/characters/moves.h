#pragma once

#include <optional>

#include "engine/math/vector.h"
#include "engine/tween/tween.h"

class CharacterBase;

/// The turns and jumps that behaviours have in common.
namespace Moves {

/// How high a jump goes and how long it takes.
struct Arc {
    float power;
    float seconds;
};

/// Between the raft and a haven, a helicopter or the ground.
inline constexpr Arc CROSSING{3, 0.5f};
inline constexpr float TURN_SECONDS = 0.25f;

inline engine::Vec3 AtHeight(engine::Vec3 point, float y) {
    return {point.x, y, point.z};
}

/// Turns `fraction` of the way to facing along `direction`. Does nothing for a zero direction.
void TurnTowards(engine::Transform& body, engine::Vec3 direction, float fraction);
/// Turns to face a point while staying upright.
engine::Tween Face(engine::Transform& body, engine::Vec3 point, float seconds = TURN_SECONDS);
/// Ends the body's tweens and turns it the way the raft travels.
void FaceBow(engine::Transform& body);

/// The nearest point of the deck where one can walk. A miss logs a warning.
std::optional<engine::Vec3> FindDeckPoint(engine::Vec3 from, float maxDistance);

engine::Tween Jump(engine::Transform& body, engine::Vec3 to, Arc arc);
/// Makes the body a child of the raft and jumps in the raft's frame, so that it lands on the same plank however far
/// the raft rolls meanwhile.
engine::Tween JumpAboard(engine::Transform& body, engine::Vec3 to, Arc arc);

/// Walks while the agent moves, and stands otherwise.
void MatchGaitToAgent(CharacterBase& character);

}  // namespace Moves
