#pragma once

#include "engine/scene/scene_object.h"
#include "game/global_defines.h"
#include "raft/stations/pickup_holder.h"
#include "ui/effects/react_bounce.h"

/// Base of the stations that turn a helper's strokes into pickups. A farm does nothing by itself and saves nothing.
class Farm : public PickupHolder {
public:
    /// One short of the capacity.
    bool _pIsFull() const { return HeldCount() >= _capacity - 1; }
    /// Resting between two rounds of work.
    bool _pOnCooldown() const { return !_isWorking; }

protected:
    void ToggleWork() { _isWorking = !_isWorking; }
    void ThrowPickup(GlobalDefines::EResourceType resourceType);

    engine::Ref<ReactBounce> _react;
    engine::Ref<engine::SceneObject> _dust;

private:
    bool _isWorking = false;

    BOOST_DESCRIBE_CLASS(Farm, (PickupHolder), (), (_react, _dust), (_isWorking))
};

/// A farm that is worked with blows, and sheds bits under them.
class StruckFarm : public Farm {
protected:
    void Strike(bool isProducing, GlobalDefines::EResourceType resourceType);

private:
    engine::Ref<engine::SceneObject> _leaves;

    BOOST_DESCRIBE_CLASS(StruckFarm, (Farm), (), (), (_leaves))
};

class WoodFarm : public StruckFarm {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[WoodFarm] ";

    void ToggleChopWood() { ToggleWork(); }
    void TakeHit(bool spawnWood) { Strike(spawnWood, GlobalDefines::EResourceType::WOOD); }

    BOOST_DESCRIBE_CLASS(WoodFarm, (StruckFarm), (), (), ())
};

class MetalFarm : public StruckFarm {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[MetalFarm] ";

    void ToggleHammerMetal() { ToggleWork(); }
    void TakeHit(bool spawnMetal) { Strike(spawnMetal, GlobalDefines::EResourceType::METAL); }

    BOOST_DESCRIBE_CLASS(MetalFarm, (StruckFarm), (), (), ())
};

/// A loom, whose wheel spins while it is worked.
class RopeFarm : public Farm {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[RopeFarm] ";

    void ToggleLoomRope() { ToggleWork(); }
    void MakeRope(bool spawnRope);

private:
    void OnFrame() override;

    engine::Ref<engine::SceneObject> _loomFinishedFX;
    engine::Ref<engine::Transform> _loomWheel;
    /// From 0, still, to 1.
    float _loomSpinSpeed = 0;
    float _loomSpinVel = 0;

    BOOST_DESCRIBE_CLASS(RopeFarm, (Farm), (), (), (_loomFinishedFX, _loomWheel))
};
