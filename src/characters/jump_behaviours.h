#pragma once

#include "characters/behaviour_base.h"

/// Jumps the player from the docked raft to the nearest spot of the current haven. Aborts when there is none.
class BehaviourPlayerJumpToSafeHaven : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourPlayerJumpToSafeHaven] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::JUMP_TO_SAFE_HAVEN; }
    void Start(const Parameters& parameters) override;

private:
    void OnLanded();
};

/// Jumps the player or a helper onto the nearest spot of the deck, and brings up the HUD.
class BehaviourPlayerJumpToRaft : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourPlayerJumpToRaft] ";

    EBehaviour _pBehaviour() const override { return EBehaviour::JUMP_TO_RAFT; }
    void Start(const Parameters& parameters) override;
};
