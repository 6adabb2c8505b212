#pragma once

#include <vector>

#include "characters/behaviour_base.h"

class Tile;

/// Runs to an open side of the raft, leaps for the edge, hangs there a moment and climbs aboard.
class BehaviourZombieBoardRaft : public BehaviourBase {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[BehaviourZombieBoardRaft] ";
    /// A run ends this much more than a tile's width from the middle of the tile.
    static constexpr float TILE_POSITION_OFFSET = 2;

    EBehaviour _pBehaviour() const override { return EBehaviour::ZOMBIE_BOARD_RAFT; }
    void Start(const Parameters& parameters) override;

private:
    enum class EState { MOVE_TO_RAFT, JUMP_TO_EDGE, HANG_ON_EDGE, BOARD_RAFT };

    void OnUpdate(float deltaTime) override;
    void CleanUp() override;

    void FindBoardingPoints();
    void ChooseBoardingPoint();
    float RunSpeed() const;
    void UpdateRun(float deltaTime);
    engine::Vec3 FindEdge() const;
    void JumpToEdge();
    void HangOnEdge();
    void ClimbAboard();
    void ShakeTile(float strength) const;

    EState _state = EState::MOVE_TO_RAFT;
    // Both in the raft's frame.
    std::vector<engine::Vec3> _reachableRaftPositions;
    engine::Vec3 _destination;
    engine::Ref<Tile> _nearestTile;
    float _hangTimer = 0;
};
