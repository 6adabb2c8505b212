#pragma once

#include <algorithm>
#include <list>
#include <vector>

#include "engine/core/log.h"
#include "engine/reflection/enum_text.h"
#include "engine/scene/scene.h"
#include "framework/pools/prefab_pool.h"
#include "framework/startup/initialisation_proxy.h"

template <class T>
class IObjectDestroyer {
public:
    virtual ~IObjectDestroyer() = default;
    virtual void DestroyObject(T& obj) = 0;
};

namespace VeltoEngine {

template <class... Types>
class InstanceManager;

/// Base of a component that takes instances from a PrefabPool and keeps the list of those that are live.
/// InstanceT is a component that implements IInstance.
template <class InstanceT>
class InstanceManager<InstanceT>
    : public engine::Component, public IObjectDestroyer<InstanceT>, public InitialisationProxy::ITarget {
public:
    static constexpr const char* LOG_TAG = "[InstanceManager] ";

    using InstanceList = std::list<engine::Ref<InstanceT>>;

    /// An instance's place in the list of its manager, which is none while it is not live.
    struct ListNode {
        engine::Ref<InstanceManager> manager;
        typename InstanceList::iterator place;
    };

    class IInstance {
    public:
        virtual ~IInstance() = default;
        ListNode& _pInstanceListNode() { return _node; }
        /// Through which the instance can have itself destroyed; none while it is not live.
        virtual void _pInstanceDestroyer(engine::Ref<IObjectDestroyer<InstanceT>> destroyer) = 0;
        virtual void OnInstanceCreated() = 0;
        virtual void OnDestroyInstance() = 0;

    private:
        ListNode _node;
    };

    /// Oldest first: a snapshot, so they may be destroyed on the way.
    std::vector<engine::Ref<InstanceT>> _pInstances() const {
        std::vector<engine::Ref<InstanceT>> live(_activeList.begin(), _activeList.end());
        std::erase(live, nullptr);
        return live;
    }

    void SetPrefabPool(engine::Ref<PrefabPool> pool) {
        if (pool == _prefabPool) return;
        _prefabPool = pool;
        if (!_isInitialized) return;
        engine::LogWarning("{}SetPrefabPool: Reinitializing prefab pool", LOG_TAG);
        InitPrefabPool();
    }

    /// Only for a MANUAL manager.
    void Initialize() {
        if (_initType == EInitializeType::MANUAL) return _Initialize();
        engine::LogError("{}Initialize: Unexpected init type: {}", LOG_TAG, engine::ToText(_initType));
    }

    void DestroyObject(InstanceT& inst) override { DestroyInstance(inst); }

    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState state) override { _initState = state; }
    InitialisationState OnUpdateInitialising() override { return _initState; }

    void OnStartInitialising() override {
        _initState = InitialisationState::INITIALISING;
        InitializeIf(EInitializeType::INIT_FACADE);
        _initState = InitialisationState::FINISHED;
    }

protected:
    InstanceManager() = default;

    void OnCreate() override { InitializeIf(EInitializeType::AWAKE); }
    void OnStart() override { InitializeIf(EInitializeType::START); }

    // Before and after the pool is set up.
    virtual void OnInitializeManager() {}
    virtual void OnManagerInitialized() {}
    virtual void OnInstanceCreated(InstanceT& /*inst*/) {}
    virtual void OnDestroyInstance(InstanceT& /*inst*/) {}
    virtual void OnSetInstanceStateAllocated(InstanceT& inst) { inst.Owner().SetActive(true); }
    virtual void OnSetInstanceStateFree(InstanceT& inst) { inst.Owner().SetActive(false); }

    const InstanceList& _pInstanceList() const { return _activeList; }

    /// None when the pool has none to give. One that the pool takes over while it is live becomes the newest.
    engine::Ref<InstanceT> CreateInstance() {
        const auto obj = _prefabPool->AllocateFromPool();
        const auto inst = obj ? obj->template GetComponent<InstanceT>() : nullptr;
        if (!inst) return nullptr;
        Unlink(*inst);
        inst->_pInstanceListNode() = {this, _activeList.insert(_activeList.end(), inst)};
        inst->_pInstanceDestroyer(this);
        OnInstanceCreated(*inst);
        inst->OnInstanceCreated();
        return inst;
    }

    /// Ignores an instance that is not live in this manager.
    void DestroyInstance(InstanceT& inst) {
        if (inst._pInstanceListNode().manager != this) return;
        inst.OnDestroyInstance();
        OnDestroyInstance(inst);
        Unlink(inst);
        inst._pInstanceDestroyer(nullptr);
        _prefabPool->ReturnToPool(inst.Owner());
    }

    void DestroyAllInstances() {
        for (const auto& inst : _pInstances()) DestroyInstance(*inst);
        _activeList.remove(nullptr);
    }

private:
    static void Unlink(InstanceT& inst) {
        const ListNode node = std::exchange(inst._pInstanceListNode(), {});
        if (node.manager) node.manager->_activeList.erase(node.place);
    }

    void InitializeIf(EInitializeType moment) {
        if (_initType == moment) _Initialize();
    }

    void _Initialize() {
        if (_isInitialized) engine::LogWarning("{}_Initialize: Reinitializing", LOG_TAG);
        OnInitializeManager();
        InitPrefabPool();
        _isInitialized = true;
        OnManagerInitialized();
    }

    void InitPrefabPool() {
        if (!_prefabPool) return;
        Forward(_prefabPool->_OnSetInstanceStateAllocated, &InstanceManager::OnSetInstanceStateAllocated);
        Forward(_prefabPool->_OnSetInstanceStateFree, &InstanceManager::OnSetInstanceStateFree);
        _prefabPool->SafeInitialize();
    }

    void Forward(engine::Event<engine::SceneObject&>& event, void (InstanceManager::*hook)(InstanceT&)) {
        event.Subscribe(this, [this, hook](engine::SceneObject& obj) {
            if (const auto inst = obj.GetComponent<InstanceT>()) (this->*hook)(*inst);
        });
    }

    EInitializeType _initType = EInitializeType::AWAKE;
    engine::Ref<PrefabPool> _prefabPool;
    bool _isInitialized = false;
    InstanceList _activeList;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;

    BOOST_DESCRIBE_CLASS(InstanceManager, (engine::Component), (), (), (_initType, _prefabPool))
};

/// The same as a singleton of the class SingletonT. A second one destroys its whole object.
template <class SingletonT, class InstanceT>
class InstanceManager<SingletonT, InstanceT> : public InstanceManager<InstanceT> {
public:
    static engine::Ref<SingletonT> _pInstance() { return _instance; }

protected:
    void OnCreate() override {
        if (_instance) return engine::Destroy(this->Owner());
        _instance = static_cast<SingletonT*>(this);
        Base::OnCreate();
    }

    void OnDestroy() override {
        if (_instance.Get() == this) _instance = nullptr;
    }

private:
    using Base = InstanceManager<InstanceT>;

    static inline engine::Ref<SingletonT> _instance;

    BOOST_DESCRIBE_CLASS(InstanceManager, (Base), (), (), ())
};

}  // namespace VeltoEngine
