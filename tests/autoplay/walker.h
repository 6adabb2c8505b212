#pragma once

#include "autoplay/session.h"
#include "characters/character_base.h"

namespace engine {
class NavSurface;
}

namespace autoplay {

using EBehaviour = BehaviourBase::EBehaviour;
using EGameState = GameManager::EGameState;

/// NONE between levels.
EBehaviour PlayerBehaviour();
engine::Vec3 PlayerPosition();
bool IsPlayerWalking();
float FlatDistance(engine::Vec3 a, engine::Vec3 b);

/// Steers the player over the raft or the haven with the stick.
class Walker {
public:
    using Condition = std::function<bool()>;

    explicit Walker(Session& session) : _session(session) {}

    /// Where a walk toward `place` would end.
    static engine::Vec3 NearestReachable(engine::Vec3 place);
    static bool CanReach(engine::Vec3 place, float tolerance);

    /// Walks until the player is as near to `place` as can be, or `isDone`. The place travels with the floor. False
    /// when the walk was cut short or took too long. It keeps clear of every wheel that is not at `place`.
    bool WalkTo(engine::Vec3 place, const Condition& isDone = {});
    /// Pushes one way until `isDone`, and says whether that came about.
    bool Lean(engine::Vec2 direction, const Condition& isDone, float maxSeconds);

private:
    static engine::NavSurface& Floor();
    static engine::Vec2 AroundWheels(engine::Vec2 direction, engine::Vec3 destination);

    Session& _session;
};

}  // namespace autoplay
