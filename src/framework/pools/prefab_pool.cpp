/*
 * Builds instances, lends them out and takes them back without destroying them. Initialize fills
 * _instanceDatas, from the templates or from instances that came with the scene, and then sets up
 * _instancePool, which tracks what is free and what is lent. _instanceDatas owns the records;
 * _instancePool and _instanceDataDict hold plain pointers to them, the latter to find a record by
 * instance id on return. When nothing is free, AllocateFromPool reuses the oldest loan, grows the
 * pool or gives null, as the policy says.
 */
#include "framework/pools/prefab_pool.h"

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "utilities/collection_extensions.h"

namespace {

using VeltoEngine::EInitializeType;

constexpr std::string_view LOG_TAG = "[PrefabPool] ";

}  // namespace

ENGINE_REGISTER(PrefabPool);

// Reversing the component order makes the last component the first to be called. The list is taken
// once, so a callback component added to the instance later is not notified.
void PrefabPool::InstanceData::CacheCallbacks() {
    _callbacks = _instance->GetComponents<IPoolCallbacks>();
    std::ranges::reverse(_callbacks);
}

void PrefabPool::InstanceData::Notify(void (IPoolCallbacks::*callback)()) const {
    for (const auto each : _callbacks) {
        if (each) std::invoke(callback, *each);
    }
}

void PrefabPool::OnCreate() {
    if (_initType == EInitializeType::AWAKE) Initialize();
}

void PrefabPool::OnStart() {
    if (_initType == EInitializeType::START) Initialize();
}

void PrefabPool::SafeInitialize() {
    if (_initType == EInitializeType::MANUAL) Initialize();
}

void PrefabPool::Initialize() {
    if (_isInitialized) return;
    if (_isCreateOffline) {
        std::erase_if(_instanceDatas, [](const auto& data) { return !data || !data->_instance; });
        for (const auto& data : _instanceDatas) {
            data->CacheCallbacks();
            _instanceDataDict[data->_instance->Id()] = data.get();
        }
    } else {
        CreateInstances();
    }

    _origInstanceCount = _pPoolSize();
    // The counter lives on in the callable: after 16 initial calls the next one returns index 16,
    // the first instance added by growth. New records must therefore be appended, and the list
    // must not be reordered from here on.
    _instancePool.emplace(_pPoolSize(), [this, next = 0]() mutable { return _instanceDatas[next++].get(); });
    if (_isTrackUsage) _usageData = UsageData{_instancePool->FreeCount()};
    _isInitialized = true;
}

engine::Transform& PrefabPool::Container() const {
    return _instanceContainerOverride ? *_instanceContainerOverride : GetTransform();
}

void PrefabPool::CreateInstances() {
    _instanceDatas.clear();
    for (const PrefabInfo& info : _prefabs) {
        // A missing template or a count of zero contributes nothing; {A, 2} and {B, 1} give A, A,
        // B before any shuffle.
        for (int i = 0; info._prefab && i < info._count; ++i) CreateAndAddInstance(*info._prefab, info._prefab);
    }
    if (_isShuffleInstances) Extensions::Shuffle(_instanceDatas);
}

void PrefabPool::CreateAndAddInstance(const engine::SceneObject& source, engine::Ref<engine::SceneObject> prefab) {
    engine::Placement placement{.parent = Container()};
    if (prefab) placement.active = false;
    const auto data = std::make_shared<InstanceData>(InstanceData{engine::Instantiate(source, placement), prefab});

    if (!_instanceName.empty()) data->_instance->SetName(_instanceName);
    _OnInstanceCreated.Raise(*data->_instance);
    // Collected after the event, so that callback components added by its subscribers are
    // included.
    data->CacheCallbacks();
    for (const auto each : data->_callbacks) each->OnInstantiated(*this);
    SetInstanceStateFree(data->_instance);

    _instanceDatas.push_back(data);
    _instanceDataDict[data->_instance->Id()] = data.get();
}

PrefabPool::Instance PrefabPool::AllocateFromPool(std::optional<engine::Vec3> position,
                                                  std::optional<engine::Quat> rotation,
                                                  engine::Ref<engine::Transform> parent) {
    if (!_isInitialized) {
        engine::LogError("{}Not initialized", _pLogTag());
        return nullptr;
    }

    // Under USE_OLDEST this frees the longest-lent instance, so that the allocation below finds
    // one. It is not parked or switched off in between.
    if (_instancePool->FreeCount() == 0 && _pCanReuseInstances()) _instancePool->FreeOldest(1);
    InstanceData* data = AllocateInstanceCore();
    if (!data) data = GrowAndReallocateInstance();
    if (!data) return nullptr;

    engine::Transform& pose = data->_instance->GetTransform();
    if (position) pose.SetPosition(*position);
    if (rotation) pose.SetRotation(*rotation);
    if (parent) {
        // Read before the parent changes and written back after, so the instance ends with its own
        // local scale whatever SetParent does to it.
        const engine::Vec3 scale = pose.LocalScale();
        pose.SetParent(parent);
        pose.SetLocalScale(scale);
    }
    data->Notify(&IPoolCallbacks::OnAllocatedFromPool);
    return data->_instance;
}

PrefabPool::InstanceData* PrefabPool::AllocateInstanceCore() {
    InstanceData* data = _instancePool->Allocate();
    if (!data) return nullptr;
    // Measured after the take, so the first loan from 16 free instances records 15.
    if (_usageData) _usageData->_minFreeCount = std::min(_usageData->_minFreeCount, _instancePool->FreeCount());
    if (_isEnableDefaultInstanceStateSetting) data->_instance->SetActive(true);
    _OnSetInstanceStateAllocated.Raise(*data->_instance);
    return data;
}

// From 16 instances, two growths lead to 17 and 18 under GROW_BY_ONE, 32 and 48 under
// GROW_BY_ORIG, 32 and 64 under GROW_DOUBLE. A pool that began empty gets 0 from each policy, so
// the modulo by _origInstanceCount is never reached with zero.
int PrefabPool::GrowthStep() const {
    switch (_onInstantiateFailed) {
        case EInstantiateFailedPolicy::GROW_BY_ONE: return std::min(1, _origInstanceCount);
        case EInstantiateFailedPolicy::GROW_BY_ORIG: return _origInstanceCount;
        case EInstantiateFailedPolicy::GROW_DOUBLE: return _pPoolSize();
        default: return 0;
    }
}

PrefabPool::InstanceData* PrefabPool::GrowAndReallocateInstance() {
    const int count = GrowthStep();
    if (count == 0) return nullptr;

    // The original instances take turns as the model, so that a mixed pool keeps its mix.
    for (int i = 0; i < count; ++i) {
        const InstanceData& model = *_instanceDatas[_growCloneInstanceIdx];
        // The template is preferred, as an instance may be out on loan and altered. With originals
        // A, A, B, four steps copy A, A, B and then A.
        const auto source = model._prefab ? model._prefab : model._instance;
        if (!source) {
            engine::LogWarning("{}Failed to instantiate source '{}'", _pLogTag(), _instanceName);
            return nullptr;
        }
        CreateAndAddInstance(*source, model._prefab);
        _growCloneInstanceIdx = (_growCloneInstanceIdx + 1) % _origInstanceCount;
    }
    _instancePool->Size(_pPoolSize());
    OnGrow();
    return AllocateInstanceCore();
}

void PrefabPool::OnGrow() {
    if (_usageData) {
        ++_usageData->_growCount;
        if (!_isGrowOk) engine::LogWarning(GrowthReport());
    }
    engine::LogError("Pool size increased: {}", Name());
}

PrefabPool::InstanceData* PrefabPool::GetInstanceData(Instance instance) const {
    if (!instance) return nullptr;
    if (!_isInitialized) {
        engine::LogError("{}GetInstanceData: No instance data dict", LOG_TAG);
        return nullptr;
    }
    const auto found = _instanceDataDict.find(instance->Id());
    return found == _instanceDataDict.end() ? nullptr : found->second;
}

void PrefabPool::ReturnToPool(Instance instance) {
    InstanceData* data = GetInstanceData(instance);
    if (!data) {
        return engine::LogError("{}ReturnToPool: Unexpected instance: {}", LOG_TAG,
                                instance ? instance->ToString() : "");
    }
    // Callbacks run before the parking, and the record is freed last, so it cannot be lent again
    // while it is still being put away.
    data->Notify(&IPoolCallbacks::OnReturnToPool);
    SetInstanceStateFree(instance);
    _instancePool->Free(data);
}

void PrefabPool::ReturnAllToPool() {
    if (!_instancePool) return;
    // Works on a copy and in separate passes, so each callback runs before this call has parked
    // any of the lent instances.
    const std::vector<InstanceData*> lent = _instancePool->ActiveObjects();
    for (const InstanceData* data : lent) data->Notify(&IPoolCallbacks::OnReturnToPool);
    for (const InstanceData* data : lent) SetInstanceStateFree(data->_instance);
    _instancePool->FreeAll();
}

void PrefabPool::SetInstanceStateFree(Instance instance) {
    if (!instance) return;
    if (_isEnableDefaultInstanceStateSetting) {
        instance->SetActive(false);
        instance->GetTransform().SetParent(Container(), engine::Keep::LOCAL_POSE);
        instance->GetTransform().SetLocalPosition({});
    }
    _OnSetInstanceStateFree.Raise(*instance);
}

std::string PrefabPool::GrowthReport() const {
    return fmt::format("{}- Has grown {} times; currSize={}, origSize={}", _pLogTag(), _usageData->_growCount,
                       _pPoolSize(), _origInstanceCount);
}

void PrefabPool::ReportUsage() const {
    if (!_usageData || _instanceDatas.empty()) return;
    // Growth is checked first. In a pool still at its original 16, with at most 13 lent at once,
    // the last branch reports 3.
    if (_pPoolSize() > _origInstanceCount) {
        engine::LogMessage(GrowthReport());
    } else if (_usageData->_minFreeCount <= 0) {
        engine::LogMessage("{}- Has Used ALL Allocations, Consider Raising", _pLogTag());
    } else {
        engine::LogMessage("{}- Has NOT Used Some Allocations: {}", _pLogTag(), _usageData->_minFreeCount);
    }
}

bool PrefabPool::OfflineCreateInstances() const {
    engine::LogError("{}Offline create not allowed when playing", _pLogTag());
    return false;
}

bool PrefabPool::OfflineDestroyInstances() const {
    engine::LogError("{}Offline destroy not allowed when playing", _pLogTag());
    return false;
}
