#pragma once

#include "engine/render/effects/lines.h"
#include "framework/pools/prefab_pool.h"

/// A coin dropped on the raft. It jumps to a free spot, spins, and flies to the player who comes near.
class Coin : public engine::Component, public PrefabPool::IPoolCallbacks {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Coin] ";
    static constexpr float ROTATE_SLOW_DOWN_RATE = 3;
    static constexpr float MOVE_TO_PLAYER_SPEED = 20;
    static constexpr float PLAYER_RANGE_DIST_SQRD = 10;
    static constexpr float COLLECT_DIST_SQRD = 1;

    /// The coins it is worth.
    int _pMultiplier() const { return _multiplier; }

    void Collect();
    void ToggleFtueArrow(bool isActive);
    void ToggleTrailRenderer(bool isEnabled);
    static void CoinFXFinished();

    void OnInstantiated(PrefabPool& /*pool*/) override {}
    void OnAllocatedFromPool() override { OnAllocateFromPool(); }
    void OnReturnToPool() override {}

private:
    void OnFrame() override;
    void OnAllocateFromPool();
    void JumpToFreeSpot();
    void OnLanded();

    /// Collect effects now playing.
    static inline int _currentCoinFXCount = 0;

    /// The part that spins. A coin without one is only for show, and is never collected.
    engine::Ref<engine::Transform> _visual;
    /// Degrees a second.
    float _rotateSpeed = 100;
    engine::Ref<engine::TrailRenderer> _trailRenderer;
    engine::Ref<engine::SceneObject> _ftueArrow;
    int _multiplier = 1;
    /// From when it may fly to the player.
    double _spawnTime = 0;
    bool _isCollectable = false;
    float _currentRotSpeed = 0;
    bool _isCollected = false;
    engine::Ref<engine::Transform> _positionMarker;

    BOOST_DESCRIBE_CLASS(Coin, (engine::Component), (), (),
                         (_visual, _rotateSpeed, _trailRenderer, _ftueArrow, _multiplier))
};
