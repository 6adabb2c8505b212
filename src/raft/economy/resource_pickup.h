#pragma once

#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "framework/pools/prefab_pool.h"
#include "game/global_defines.h"
#include "ui/tutorial/ftue_stage_modifier.h"

class SafeHaven;

/// One unit of wood, metal or rope lying in the world, for the player or the hook to take.
class ResourcePickup : public engine::Component, public PrefabPool::IPoolCallbacks {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ResourcePickup] ";
    /// Where a tossed pickup comes to rest above the deck.
    static constexpr float TOSS_LANDING_HEIGHT = 1;

    using EResourceType = GlobalDefines::EResourceType;
    using EFtueStageType = FtueStageModifier::EFtueStageType;

    /// Raised once for each allocation. Going back to the pool drops the listeners.
    engine::Event<ResourcePickup&> _OnCollected;

    /// A pickup of that type from the game's pools, or none.
    static engine::Ref<ResourcePickup> Allocate(EResourceType resourceType);

    EResourceType _pResourceType() const { return _resourceType; }
    void _pResourceType(EResourceType value) { _resourceType = value; }
    /// Caught by the hook or collected, and on its way to the stock.
    bool _pIsTaken() const { return _state != State::LYING; }

    /// A `stageType` of NONE keeps the previous one.
    void Setup(engine::Ref<SafeHaven> haven, bool isColliderEnabled, bool showFtueArrow, EFtueStageType stageType);
    /// Setup for a pickup aboard the raft, with no hint.
    void SetCollectable(bool isCollectable) { Setup(nullptr, isCollectable, false, EFtueStageType::NONE); }
    void ToggleFtueArrow(bool isActive);
    /// Bounces to a point in the world, which travels with its parent. It cannot be collected until it lands, and
    /// then goes under `landsOn`, if that is given.
    void TossTo(engine::Vec3 landing, engine::Ref<engine::Transform> landsOn = nullptr);

    /// Does nothing for one that is already collected.
    void Collect();
    /// Adds one unit to the stock, and goes back to the pool or is destroyed.
    void AddToInventory();
    void ReturnToPool();

    void OnInstantiated(PrefabPool& pool) override;
    void OnAllocatedFromPool() override { _state = State::LYING; }
    void OnReturnToPool() override;

private:
    enum class State { LYING, HOOKED, COLLECTED };

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnPhysicsStep() override;
    void HangOnHook();
    void HintAtBeacon() const;

    EResourceType _resourceType = EResourceType::WOOD;
    engine::Ref<engine::SceneObject> _ftueArrow;
    engine::Ref<engine::BoxCollider> _collider;
    engine::Ref<SafeHaven> _haven;
    engine::Ref<PrefabPool> _pool;
    engine::Vec3 _restScale{1};
    float _addToInvDelay = 0;
    EFtueStageType _ftueStageType = EFtueStageType::NONE;
    State _state = State::LYING;

    BOOST_DESCRIBE_CLASS(ResourcePickup, (engine::Component), (), (),
                         (_resourceType, _ftueArrow, _collider, _addToInvDelay, _ftueStageType))
};
