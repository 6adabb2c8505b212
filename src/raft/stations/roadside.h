#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

class ResourcePickup;
class Tile;

/// A tree by the road, which showers the raft with wood when the deck ploughs through it.
class Tree : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Tree] ";

    /// No tree gives wood before this game time.
    static inline double nextDropTime = 0;

private:
    void OnEnable() override { _hasGivenResources = false; }
    void OnTriggerEnter(engine::Collider& other) override;
    void ThrowWood(ResourcePickup& pickup, Tile& landingTile) const;

    bool _hasGivenResources = false;

    BOOST_DESCRIBE_CLASS(Tree, (engine::Component), (), (), ())
};

/// A plant by the road, which the deck knocks flying.
class Vegetation : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Vegetation] ";

    /// Sets its tag and layer, and remembers where it stands.
    void Initialise();
    /// Stands it up again, for its terrain section's next use.
    void Reset();

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void FlyOff();

    engine::Vec3 _originalPosition;
    engine::Quat _originalRotation;
    bool _hasImpact = false;

    BOOST_DESCRIBE_CLASS(Vegetation, (engine::Component), (), (), ())
};
