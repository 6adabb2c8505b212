#pragma once

#include "engine/core/ref.h"

namespace engine {
class Transform;
}

/// What the wheels need to know of the game's current raft.
struct RaftMotion {
    using Source = RaftMotion (*)();

    /// The game flow names the function that answers Current. Without one there is no raft.
    static void SetSource(Source source) { _source = source; }
    static RaftMotion Current() { return _source ? _source() : RaftMotion{}; }

    /// None while there is no raft.
    engine::Ref<engine::Transform> raft;
    bool isMoving = false;
    float speed = 0;
    bool isAtHomeSafeArea = false;

private:
    static inline Source _source = nullptr;
};
