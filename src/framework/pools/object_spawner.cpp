/*
 * Brings objects into play and takes them out again, keeping a record of them in _objects.
 * OnCreate resolves the interfaces that the other methods rely on; without an instantiator,
 * spawning does nothing beyond an optional warning and despawning does nothing. Spawning goes
 * through SpawnObjectInt, which records the object before its spawn callbacks run, and despawning
 * goes through TryDespawn, which drops the record before its callbacks. As callbacks may change
 * _objects, the code around them works on copies of the entries.
 */
#include "framework/pools/object_spawner.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"

ENGINE_REGISTER(VeltoEngine::ObjectSpawner);

namespace VeltoEngine {

using engine::Ref;
using engine::SceneObject;

namespace {

// A null carrier gives null without a message; a carrier that lacks the component logs an error
// and also gives null.
template <class Interface>
Ref<Interface> FindPart(Ref<SceneObject> carrier, std::string_view role) {
    if (!carrier) return nullptr;
    const Ref<Interface> part = carrier->GetComponent<Interface>();
    if (!part) engine::LogError("{}Bad {}", ObjectSpawner::LOG_TAG, role);
    return part;
}

}  // namespace

void ObjectSpawner::OnCreate() {
    _ownerInt = FindPart<IOwner>(_owner, "owner");
    _objectInstantiatorInt = FindPart<IObjectInstantiator>(_objectInstantiator, "object instantiator");
    if (!_objectInstantiator) engine::LogError("{}No object instantiator", LOG_TAG);
    _defaultSpawnPointsInt = FindPart<ISpawnPoints>(_defaultSpawnPoints, "spawn points");
    // Read once, after the instantiator is resolved, so a reuse policy changed later goes
    // unnoticed.
    _isCheckRespawn = _pIsValid() && _objectInstantiatorInt->_pCanReuseInstances();
}

void ObjectSpawner::OnFrame() {
    std::erase_if(_objects, [](const ObjectData& data) { return !data._gameObject; });
}

Ref<SceneObject> ObjectSpawner::SpawnObject(engine::Vec3 spawnPos) {
    return CheckCanSpawn() ? SpawnObjectInt(spawnPos, {}) : nullptr;
}

void ObjectSpawner::SpawnObjects(int count, engine::Vec3 spawnPos, const DOnSpawned& onSpawned) {
    SimpleSpawnPoint point(spawnPos);
    SpawnObjects(count, &point, onSpawned);
}

void ObjectSpawner::SpawnObjects(int count, ISpawnPoints* spawnPoints, const DOnSpawned& onSpawned) {
    if (!CheckCanSpawn()) return;
    if (!spawnPoints) spawnPoints = _defaultSpawnPointsInt.Get();
    for (int i = 0; i < count; ++i) {
        // Starts afresh for each object, because ChooseSpawnPoint may overwrite it. If the third
        // of five choices fails, the first two objects stay spawned.
        engine::Vec3 position = GetTransform().Position();
        if (spawnPoints && !spawnPoints->ChooseSpawnPoint(position)) {
            return ReportFailure("Failed to choose spawn point");
        }
        SpawnObjectInt(position, onSpawned);
    }
}

bool ObjectSpawner::CheckCanSpawn() const {
    if (!_pIsValid()) ReportFailure("Cannot spawn objects");
    return _pIsValid();
}

void ObjectSpawner::ReportFailure(std::string_view what) const {
    if (_isFailedSpawnError) engine::LogWarning("{}{}", LOG_TAG, what);
}

Ref<SceneObject> ObjectSpawner::SpawnObjectInt(engine::Vec3 spawnPos, const DOnSpawned& onSpawned) {
    const Ref<SceneObject> obj = _objectInstantiatorInt->CreateInstance();
    if (!obj) {
        ReportFailure("Failed to instantiate object");
        return nullptr;
    }
    const ObjectData data = Track(*obj);
    if (_objectContainer) obj->GetTransform().SetParent(_objectContainer->GetTransform());
    obj->GetTransform().SetPosition(spawnPos);
    obj->SetActive(true);

    if (_ownerInt) _ownerInt->OnSpawned(*obj);
    if (data._spawnObject) {
        // The link is set before OnSpawned, so the object can already despawn itself from there.
        data._spawnObject->_pSpawner(this);
        data._spawnObject->OnSpawned();
    }
    if (onSpawned) onSpawned(*obj);
    return obj;
}

ObjectSpawner::ObjectData ObjectSpawner::Track(SceneObject& obj) {
    // An object handed out again while still recorded keeps its single entry, and its earlier use
    // is ended with the despawn callbacks before the new one starts.
    const auto held = _isCheckRespawn ? std::ranges::find(_objects, &obj, &ObjectData::_gameObject) : _objects.end();
    if (held == _objects.end()) return _objects.emplace_back(ObjectData{obj, obj.GetComponent<ISpawnObject>()});
    const ObjectData takenOver = *held;
    NotifyDespawn(takenOver);
    return takenOver;
}

void ObjectSpawner::DespawnObject(Ref<SceneObject> obj) {
    if (_pIsValid() && !TryDespawn(obj)) engine::LogWarning("{}Cannot despawn object", LOG_TAG);
}

void ObjectSpawner::DespawnAll() {
    if (!_pIsValid()) return;
    // Loops over a copy, as TryDespawn erases from _objects. An entry that a callback has already
    // despawned is simply not found.
    for (const ObjectData& data : std::vector(_objects)) TryDespawn(data._gameObject);
}

bool ObjectSpawner::TryDespawn(Ref<SceneObject> obj) {
    const auto held = std::ranges::find(_objects, obj, &ObjectData::_gameObject);
    if (held == _objects.end()) return false;
    // Forgotten first, so that a callback cannot despawn it a second time.
    const ObjectData data = *held;
    _objects.erase(held);
    NotifyDespawn(data);
    if (obj) _objectInstantiatorInt->DestroyInstance(obj);
    return true;
}

void ObjectSpawner::NotifyDespawn(const ObjectData& data) {
    if (!data._gameObject) return;
    if (data._spawnObject) {
        data._spawnObject->OnDespawn();
        // Cleared only after OnDespawn, which can therefore still ask for its spawner.
        data._spawnObject->_pSpawner(nullptr);
    }
    if (_ownerInt) _ownerInt->OnDespawn(*data._gameObject);
}

void SpawnObjectUtils::Despawn(const ObjectSpawner::ISpawnObject& spawnObj) {
    if (const Ref<ObjectSpawner> spawner = spawnObj._pSpawner()) spawner->DespawnObject(spawnObj._pGameObject());
}

}  // namespace VeltoEngine
