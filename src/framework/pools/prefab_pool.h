#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "framework/pools/item_pool.h"
#include "framework/pools/object_instantiator.h"
#include "framework/startup/initialisation_state.h"

/// Makes copies of templates up front and lends them out, so that play need not create or destroy objects. A free
/// instance is switched off and parked under the pool. Growing during play logs an error, to get the size raised.
class PrefabPool : public engine::Component, public VeltoEngine::IObjectInstantiator {
public:
    using Instance = engine::Ref<engine::SceneObject>;

    /// For components on an instance's root. The last component is called first.
    class IPoolCallbacks {
    public:
        virtual ~IPoolCallbacks() = default;
        /// Once, while the instance is still switched off, so before its OnCreate.
        virtual void OnInstantiated(PrefabPool& pool) = 0;
        /// The instance has been switched on and placed.
        virtual void OnAllocatedFromPool() = 0;
        /// The instance is still as its holder left it. Not called for one taken over under USE_OLDEST.
        virtual void OnReturnToPool() = 0;
    };

    /// What an allocation does when no instance is free.
    enum class EInstantiateFailedPolicy { FAIL, USE_OLDEST, GROW_BY_ONE, GROW_BY_ORIG, GROW_DOUBLE };
    BOOST_DESCRIBE_NESTED_ENUM(EInstantiateFailedPolicy, FAIL, USE_OLDEST, GROW_BY_ONE, GROW_BY_ORIG, GROW_DOUBLE)

    struct PrefabInfo {
        engine::Ref<engine::SceneObject> _prefab;
        int _count = 0;

        BOOST_DESCRIBE_CLASS(PrefabInfo, (), (_prefab, _count), (), ())
    };

    /// Later calls do nothing.
    void Initialize();
    /// Initialises only a MANUAL pool; the others do it themselves.
    void SafeInitialize();

    /// The pose is in world space; the instance keeps its local scale under `parent`. None when there is none to be
    /// had.
    Instance AllocateFromPool(std::optional<engine::Vec3> position = {}, std::optional<engine::Quat> rotation = {},
                              engine::Ref<engine::Transform> parent = nullptr);
    void ReturnToPool(Instance instance);
    void ReturnAllToPool();

    // The same, for code that thinks in terms of creating and destroying.
    Instance Instantiate() { return AllocateFromPool(); }
    Instance Instantiate(engine::Vec3 position, engine::Quat rotation) { return AllocateFromPool(position, rotation); }
    void Destroy(Instance instance) { ReturnToPool(instance); }
    void DestroyAllInstances() { ReturnAllToPool(); }
    Instance CreateInstance() override { return AllocateFromPool(); }
    void DestroyInstance(Instance instance) override { ReturnToPool(instance); }

    /// Logs how well the size fits, if usage is tracked.
    void ReportUsage() const;
    /// Offline instances are written in the scene file, so a running game refuses both of these.
    bool OfflineCreateInstances() const;
    bool OfflineDestroyInstances() const;

    bool _pIsInitialised() const { return _isInitialized; }
    int _pPoolSize() const { return static_cast<int>(_instanceDatas.size()); }
    int _pActiveCount() const { return _instancePool ? _instancePool->ActiveCount() : 0; }
    bool _pCanGrow() const { return _onInstantiateFailed >= EInstantiateFailedPolicy::GROW_BY_ONE; }
    bool _pCanReuseInstances() const override { return _onInstantiateFailed == EInstantiateFailedPolicy::USE_OLDEST; }

    // Settings, which code may also change before the pool initialises.
    VeltoEngine::EInitializeType _initType = VeltoEngine::EInitializeType::MANUAL;
    std::vector<PrefabInfo> _prefabs;
    /// Names every instance, unless empty.
    std::string _instanceName;
    bool _isShuffleInstances = false;
    /// The instances are listed in `_instanceDatas` and came with the scene.
    bool _isCreateOffline = false;
    /// Off leaves switching and parking to the subscribers of the two state events.
    bool _isEnableDefaultInstanceStateSetting = true;
    engine::Ref<engine::Transform> _instanceContainerOverride;
    EInstantiateFailedPolicy _onInstantiateFailed = EInstantiateFailedPolicy::FAIL;
    bool _isGrowOk = false;
    bool _isTrackUsage = false;

    engine::Event<engine::SceneObject&> _OnSetInstanceStateAllocated;
    engine::Event<engine::SceneObject&> _OnSetInstanceStateFree;
    engine::Event<engine::SceneObject&> _OnInstanceCreated;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    struct InstanceData {
        Instance _instance;
        /// None when the instance was copied from another.
        engine::Ref<engine::SceneObject> _prefab;
        std::vector<engine::Ref<IPoolCallbacks>> _callbacks;

        void CacheCallbacks();
        void Notify(void (IPoolCallbacks::*callback)()) const;

        BOOST_DESCRIBE_CLASS(InstanceData, (), (_instance, _prefab), (), ())
    };

    struct UsageData {
        int _minFreeCount = 0;
        int _growCount = 0;
    };

    std::string _pLogTag() const { return "[PrefabPool:" + Name() + "] "; }
    engine::Transform& Container() const;
    void CreateInstances();
    void CreateAndAddInstance(const engine::SceneObject& source, engine::Ref<engine::SceneObject> prefab);
    InstanceData* AllocateInstanceCore();
    InstanceData* GrowAndReallocateInstance();
    int GrowthStep() const;
    void OnGrow();
    std::string GrowthReport() const;
    InstanceData* GetInstanceData(Instance instance) const;
    void SetInstanceStateFree(Instance instance);

    std::vector<std::shared_ptr<InstanceData>> _instanceDatas;
    std::unordered_map<std::int32_t, InstanceData*> _instanceDataDict;
    int _origInstanceCount = 0;
    int _growCloneInstanceIdx = 0;
    bool _isInitialized = false;
    std::optional<VeltoEngine::ObjectPool<InstanceData*>> _instancePool;
    std::optional<UsageData> _usageData;

    BOOST_DESCRIBE_CLASS(PrefabPool, (engine::Component),
                         (_initType, _prefabs, _instanceName, _isShuffleInstances, _isCreateOffline,
                          _isEnableDefaultInstanceStateSetting, _instanceContainerOverride, _onInstantiateFailed,
                          _isGrowOk, _isTrackUsage),
                         (), (_instanceDatas))
};
