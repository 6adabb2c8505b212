/*
 * Lends out pooled scene objects through static calls and takes them back, at once for zombies and
 * after a delay for the rest. Each public call names its pool by a pointer to member, which PoolOf
 * resolves on the live instance, so the logic for allocating and returning exists once. At startup
 * the instance swaps in lighter templates on low fidelity and then initialises its pools.
 */
#include "game/object_pool.h"

#include "audio/fidelity/fidelity_facade.h"
#include "engine/reflection/type_of.h"

ENGINE_REGISTER(ObjectPool);

namespace {

// Takes its arguments by value, because the routine goes on after the caller has returned and a
// reference could dangle.
engine::Routine ReturnAfter(engine::Ref<PrefabPool> pool, ObjectPool::Instance obj, float delay, bool skipDestroyed) {
    co_await engine::Seconds(delay);
    // A destroyed object tests false. It still goes to the pool when skipDestroyed is false and is
    // passed over when it is true; a live object goes back either way.
    if (obj || !skipDestroyed) pool->ReturnToPool(obj);
}

void UseLighterTemplate(engine::Ref<PrefabPool> pool, ObjectPool::Instance lighter) {
    // Only the first template is replaced; further entries of the pool keep theirs.
    if (pool && !pool->_prefabs.empty()) pool->_prefabs.front()._prefab = lighter;
}

}  // namespace

void ObjectPool::OnStartInitialising() {
    _initState = InitialisationState::INITIALISING;
    // This has to come before the loop, so that Initialize finds the lighter templates in place.
    if (FidelityFacade::_pInstance()->_pIsLowFidelity()) {
        UseLighterTemplate(_pickupPool, _lowFidelityPickupPreFab);
        UseLighterTemplate(_zombieHitPool, _lowFidelityZombieHitPreFab);
    }
    for (const Pool& pool :
         {_impactPfxPool, _zombiePool, _zombieBloodPool, _surfaceImpactPool, _pickupPool, _zombieHitPool, _coinPool}) {
        if (pool) pool->Initialize();
    }
    _initState = InitialisationState::FINISHED;
}

// With `kind` as &ObjectPool::_coinPool this gives the instance's coin pool. Without an instance
// it gives null, which callers treat just like a pool that isn't set.
ObjectPool::Pool ObjectPool::PoolOf(Pool ObjectPool::*kind) {
    // Asking for the instance between scenes would make an empty one, which the next scene's would then give way to.
    return _pExists() ? (*_pInstance()).*kind : nullptr;
}

ObjectPool::Instance ObjectPool::Allocate(Pool ObjectPool::*kind, Position position, Rotation rotation, Parent parent) {
    const Pool pool = PoolOf(kind);
    if (!pool) return nullptr;
    // Runs at each allocation, so that one made before OnStartInitialising finds a ready pool;
    // Initialize therefore has to bear repeated calls.
    pool->Initialize();
    return pool->AllocateFromPool(position, rotation, parent);
}

void ObjectPool::ReturnLater(Pool ObjectPool::*kind, Instance obj, float delay, IfDestroyed ifDestroyed) {
    if (const Pool pool = PoolOf(kind)) {
        // The pool is looked up now and travels with the routine, so the wait can't change which
        // pool the object goes back to.
        _pInstance()->StartRoutine(ReturnAfter(pool, obj, delay, ifDestroyed == IfDestroyed::SKIP));
    }
}

void ObjectPool::ReturnZombieToPool(Instance obj) {
    // There is no wait here, so _pNumZombies can drop at once.
    if (const Pool pool = PoolOf(&ObjectPool::_zombiePool)) pool->ReturnToPool(obj);
}

ObjectPool::Instance ObjectPool::AllocateImpactPfxFromPool(Position position, Rotation rotation, Parent parent) {
    return Allocate(&ObjectPool::_impactPfxPool, position, rotation, parent);
}

ObjectPool::Instance ObjectPool::AllocateZombieFromPool(Position position, Rotation rotation, Parent parent) {
    return Allocate(&ObjectPool::_zombiePool, position, rotation, parent);
}

ObjectPool::Instance ObjectPool::AllocateZombieBloodFromPool(Position position, Rotation rotation, Parent parent) {
    return Allocate(&ObjectPool::_zombieBloodPool, position, rotation, parent);
}

ObjectPool::Instance ObjectPool::AllocateSurfaceImpactFromPool(Position position, Rotation rotation, Parent parent) {
    return Allocate(&ObjectPool::_surfaceImpactPool, position, rotation, parent);
}

ObjectPool::Instance ObjectPool::AllocatePickupPfxFromPool(Position position, Rotation rotation, Parent parent) {
    return Allocate(&ObjectPool::_pickupPool, position, rotation, parent);
}

ObjectPool::Instance ObjectPool::AllocateZombieHitPfxFromPool(Position position, Rotation rotation, Parent parent) {
    return Allocate(&ObjectPool::_zombieHitPool, position, rotation, parent);
}

ObjectPool::Instance ObjectPool::AllocateCoinFromPool(Position position, Rotation rotation, Parent parent) {
    return Allocate(&ObjectPool::_coinPool, position, rotation, parent);
}

void ObjectPool::ReturnImpactPfxToPool(Instance obj, float delay) {
    ReturnLater(&ObjectPool::_impactPfxPool, obj, delay, IfDestroyed::RETURN);
}

void ObjectPool::ReturnZombieBloodToPool(Instance obj, float delay) {
    ReturnLater(&ObjectPool::_zombieBloodPool, obj, delay, IfDestroyed::RETURN);
}

void ObjectPool::ReturnSurfaceImpactToPool(Instance obj, float delay) {
    ReturnLater(&ObjectPool::_surfaceImpactPool, obj, delay, IfDestroyed::SKIP);
}

void ObjectPool::ReturnPickupPfxToPool(Instance obj, float delay) {
    ReturnLater(&ObjectPool::_pickupPool, obj, delay, IfDestroyed::SKIP);
}

void ObjectPool::ReturnZombieHitPfxToPool(Instance obj, float delay) {
    ReturnLater(&ObjectPool::_zombieHitPool, obj, delay, IfDestroyed::SKIP);
}

void ObjectPool::ReturnCoinToPool(Instance obj, float delay) {
    ReturnLater(&ObjectPool::_coinPool, obj, delay, IfDestroyed::SKIP);
}
