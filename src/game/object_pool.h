#pragma once

#include <optional>

#include "framework/pools/prefab_pool.h"
#include "framework/startup/initialisation_proxy.h"
#include "framework/velto_mono_singleton.h"

/// Where zombies, coins and short effects come from. An allocation gives none when its pool is not set or has nothing
/// to give. A delayed return waits `delay` seconds of game time, and at least a frame.
class ObjectPool : public VeltoMonoSingleton<ObjectPool>, public InitialisationProxy::ITarget {
public:
    using Instance = engine::Ref<engine::SceneObject>;
    using Position = std::optional<engine::Vec3>;
    using Rotation = std::optional<engine::Quat>;
    using Parent = engine::Ref<engine::Transform>;

    static constexpr const char* DEBUG_LOG_PREFIX = "[ObjectPool] ";

    static Instance AllocateImpactPfxFromPool(Position position = {}, Rotation rotation = {}, Parent parent = {});
    static Instance AllocateZombieFromPool(Position position = {}, Rotation rotation = {}, Parent parent = {});
    static Instance AllocateZombieBloodFromPool(Position position = {}, Rotation rotation = {}, Parent parent = {});
    static Instance AllocateSurfaceImpactFromPool(Position position = {}, Rotation rotation = {}, Parent parent = {});
    static Instance AllocatePickupPfxFromPool(Position position = {}, Rotation rotation = {}, Parent parent = {});
    static Instance AllocateZombieHitPfxFromPool(Position position = {}, Rotation rotation = {}, Parent parent = {});
    static Instance AllocateCoinFromPool(Position position = {}, Rotation rotation = {}, Parent parent = {});

    static void ReturnZombieToPool(Instance obj);
    // These two pools log an error for an object that was destroyed during the wait.
    static void ReturnImpactPfxToPool(Instance obj, float delay);
    static void ReturnZombieBloodToPool(Instance obj, float delay);
    // These pass over it.
    static void ReturnSurfaceImpactToPool(Instance obj, float delay);
    static void ReturnPickupPfxToPool(Instance obj, float delay);
    static void ReturnZombieHitPfxToPool(Instance obj, float delay);
    static void ReturnCoinToPool(Instance obj, float delay);

    /// Those handed out and not yet returned.
    int _pNumZombies() const { return _zombiePool ? _zombiePool->_pActiveCount() : 0; }

    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState state) override { _initState = state; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initState; }

private:
    using Pool = engine::Ref<PrefabPool>;
    enum class IfDestroyed { RETURN, SKIP };

    static Pool PoolOf(Pool ObjectPool::*kind);
    static Instance Allocate(Pool ObjectPool::*kind, Position position, Rotation rotation, Parent parent);
    static void ReturnLater(Pool ObjectPool::*kind, Instance obj, float delay, IfDestroyed ifDestroyed);

    Pool _impactPfxPool;
    Pool _zombiePool;
    Pool _zombieBloodPool;
    Pool _surfaceImpactPool;
    Pool _pickupPool;
    Instance _lowFidelityPickupPreFab;
    Pool _zombieHitPool;
    Instance _lowFidelityZombieHitPreFab;
    Pool _coinPool;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;

    BOOST_DESCRIBE_CLASS(ObjectPool, (VeltoMonoSingleton<ObjectPool>), (), (),
                         (_impactPfxPool, _zombiePool, _zombieBloodPool, _surfaceImpactPool, _pickupPool,
                          _lowFidelityPickupPreFab, _zombieHitPool, _lowFidelityZombieHitPreFab, _coinPool))
};
