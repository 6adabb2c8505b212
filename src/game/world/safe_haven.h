#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "game/global_defines.h"

namespace engine {
class NavSurface;
class ParticleSystem;
class RigidBody;
}  // namespace engine

class Chest;
class Helper;
class ResourcePickup;
class Tile;

/// An island ahead of the raft, with survivors or loot. The raft docks at it once, and smashes it when it rolls on,
/// which brings the next one.
class SafeHaven : public engine::Component {
public:
    /// How far past a destroyed haven the player must be before it goes.
    static constexpr float REMOVE_DIST_Z = 60;

    enum class EState { NONE, SAVE_HELPER, ROB, BOTH, DESTROYED, ABANDON };
    BOOST_DESCRIBE_NESTED_ENUM(EState, NONE, SAVE_HELPER, ROB, BOTH, DESTROYED, ABANDON)

    struct SafeHavenResource {
        GlobalDefines::EResourceType _resourceType = GlobalDefines::EResourceType::WOOD;
        int _minAmount = 0;
        /// Gives way to the tuning table's allowance, where that is above the minimum.
        int _maxAmount = 0;
        BOOST_DESCRIBE_CLASS(SafeHavenResource, (), (_resourceType, _minAmount, _maxAmount), (), ())
    };

    struct SafeHavenResourceParam {
        std::vector<SafeHavenResource> _resource;
        BOOST_DESCRIBE_CLASS(SafeHavenResourceParam, (), (_resource), (), ())
    };

    EState _pState() const { return _state; }
    /// Survivors are still waiting for the player's choice.
    bool _pHasHelper() const { return _hasHelpers; }
    engine::Ref<Helper> _pHelper() const { return _helpers.empty() ? nullptr : _helpers.front(); }
    const std::vector<engine::Ref<Helper>>& _pHelpers() const { return _helpers; }
    const std::vector<engine::Ref<ResourcePickup>>& _pPickups() const { return _pickups; }
    bool _pIsAllResourcesCollected() const { return _pickups.empty(); }
    /// The player has set foot on the haven.
    bool _pHasPlayerLanded() const { return _hasPlayerLanded; }
    const std::vector<engine::Ref<Tile>>& _pTiles() const { return _tiles; }
    std::uint32_t GetNavMeshLayerMask() const;

    /// Places the haven and starts to lay out its pickups.
    void OnSpawn(float zPos, bool forceFtueArrows);
    void SwitchState(EState state);
    /// A prop has been smashed.
    void OnDestroyed();
    void OnResourceCollected(engine::Ref<ResourcePickup> pickup);
    /// The player has landed.
    void OnPlayerEnter();
    /// Must come before the haven's object is destroyed, since the pickups are its children.
    void ReturnPickupsToPools();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Routine SpawnPickups(bool forceFtueArrows);
    bool TryPlacePickup(GlobalDefines::EResourceType resourceType, bool forceFtueArrows);
    bool ReleaseSurvivors();
    void Abandon();
    void Collapse();

    /// That a lone survivor is there at all.
    float _helperChance = 0;
    float _xPos = 0;
    float _resourceSpawnRadius = 0;
    SafeHavenResourceParam _resources;
    std::vector<engine::Ref<engine::Transform>> _shakeObjs;
    std::vector<engine::Ref<engine::ParticleSystem>> _dustPfx;
    /// Loose parts, which fall when the haven is destroyed.
    std::vector<engine::Ref<engine::RigidBody>> _rigidBodies;

    EState _state = EState::NONE;
    engine::Ref<engine::NavSurface> _navMeshSurface;
    std::vector<engine::Ref<ResourcePickup>> _pickups;
    std::vector<engine::Ref<engine::SceneObject>> _hiddenVegetation;
    /// Plants touched before this time stood where the haven was put.
    double _instantiationTime = 0;
    std::vector<engine::Ref<Helper>> _helpers;
    bool _hasRaftDocked = false;
    bool _hasHelpers = true;
    bool _hasPlayerLanded = false;
    engine::Ref<Chest> _chest;
    std::vector<engine::Ref<Tile>> _tiles;

    BOOST_DESCRIBE_CLASS(SafeHaven, (engine::Component), (OnDestroyed), (),
                         (_helperChance, _xPos, _resourceSpawnRadius, _resources, _shakeObjs, _dustPfx, _rigidBodies))
};

/// A haven's prop, which bursts when the raft runs into it and takes the haven with it. Needs a Fracture beside it.
class Destructable : public engine::Component {
    void OnTriggerEnter(engine::Collider& other) override { OnContact(other); }
    void OnCollisionEnter(engine::Collider& other) override { OnContact(other); }
    void OnContact(const engine::Collider& other);

    bool _isDestroyed = false;

    BOOST_DESCRIBE_CLASS(Destructable, (engine::Component), (), (), ())
};
