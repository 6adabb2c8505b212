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
    virtual bool _pOnCooldown() const = 0;

protected:
    void ThrowPickup(GlobalDefines::EResourceType resourceType);

    engine::Ref<ReactBounce> _react;
    engine::Ref<engine::SceneObject> _dust;

    BOOST_DESCRIBE_CLASS(Farm, (PickupHolder), (), (_react, _dust), ())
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

    bool _pOnCooldown() const override { return !_canChop; }
    void ToggleChopWood() { _canChop = !_canChop; }
    void TakeHit(bool spawnWood) { Strike(spawnWood, GlobalDefines::EResourceType::WOOD); }

private:
    bool _canChop = false;

    BOOST_DESCRIBE_CLASS(WoodFarm, (StruckFarm), (), (), (_canChop))
};

class MetalFarm : public StruckFarm {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[MetalFarm] ";

    bool _pOnCooldown() const override { return !_canHammer; }
    void ToggleHammerMetal() { _canHammer = !_canHammer; }
    void TakeHit(bool spawnMetal) { Strike(spawnMetal, GlobalDefines::EResourceType::METAL); }

private:
    bool _canHammer = false;

    BOOST_DESCRIBE_CLASS(MetalFarm, (StruckFarm), (), (), (_canHammer))
};

/// A loom, whose wheel spins while it is worked.
class RopeFarm : public Farm {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[RopeFarm] ";

    bool _pOnCooldown() const override { return !_canLoom; }
    void ToggleLoomRope() { _canLoom = !_canLoom; }
    void MakeRope(bool spawnRope);

private:
    void OnFrame() override;

    engine::Ref<engine::SceneObject> _loomFinishedFX;
    engine::Ref<engine::Transform> _loomWheel;
    bool _canLoom = false;
    /// From 0, still, to 1.
    float _loomSpinSpeed = 0;
    float _loomSpinVel = 0;

    BOOST_DESCRIBE_CLASS(RopeFarm, (Farm), (), (), (_loomFinishedFX, _loomWheel, _canLoom))
};
