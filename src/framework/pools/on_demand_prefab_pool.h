#pragma once

#include "engine/reflection/type_info.h"
#include "framework/pools/prefab_pool.h"

namespace VeltoEngine {

/// A pool that makes itself on first use and lasts for the run. PoolType is the class derived from this one, and
/// PrefabType the component that callers want from an instance.
template <class PoolType, class PrefabType>
class OnDemandPrefabPool : public PrefabPool {
public:
    static engine::Ref<PoolType> _pInstance() {
        if (_sInstance) return _sInstance;
        engine::SceneObject& object = engine::SceneObject::Create(engine::TypeName(typeid(PoolType)));
        object.KeepAcrossLoads();
        _sInstance = object.AddComponent<PoolType>();
        return _sInstance;
    }

    engine::Ref<PrefabType> InstantiateTyped() {
        const Instance instance = AllocateFromPool();
        return instance ? instance->GetComponent<PrefabType>() : nullptr;
    }

    void Destroy(const PrefabType& instance) { ReturnToPool(instance.Owner()); }

protected:
    virtual engine::Ref<engine::SceneObject> _pPrefab() const = 0;

    void OnCreate() override {
        const engine::Ref<engine::SceneObject> prefab = _pPrefab();
        if (!prefab) return;
        _prefabs = {{prefab, INIT_POOL_SIZE}};
        _instanceName = prefab->Name() + " (Clone)";
        _onInstantiateFailed = EInstantiateFailedPolicy::GROW_DOUBLE;
        _isGrowOk = true;
        Initialize();
    }

private:
    static constexpr int INIT_POOL_SIZE = 16;

    static inline engine::Ref<PoolType> _sInstance;
};

}  // namespace VeltoEngine
