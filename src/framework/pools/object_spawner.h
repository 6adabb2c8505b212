#pragma once

#include <functional>
#include <vector>

#include "framework/pools/object_instantiator.h"

namespace VeltoEngine {

/// Spawns objects from a pool or another instantiator, remembers them, and tells its owner and the objects themselves
/// when they come and go. Any of the callbacks may spawn and despawn.
class ObjectSpawner : public engine::Component {
public:
    static constexpr const char* LOG_TAG = "[ObjectSpawner] ";

    using DOnSpawned = std::function<void(engine::SceneObject&)>;

    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual void OnSpawned(engine::SceneObject& obj) = 0;
        virtual void OnDespawn(engine::SceneObject& obj) = 0;
    };

    /// For a component on a spawned object's root.
    class ISpawnObject {
    public:
        virtual ~ISpawnObject() = default;
        virtual engine::SceneObject& _pGameObject() const = 0;
        /// None while the object is not spawned.
        virtual engine::Ref<ObjectSpawner> _pSpawner() const = 0;
        virtual void _pSpawner(engine::Ref<ObjectSpawner> spawner) = 0;
        virtual void OnSpawned() = 0;
        virtual void OnDespawn() = 0;
    };

    class ISpawnPoints {
    public:
        virtual ~ISpawnPoints() = default;
        /// `position` comes in as the spawner's own. False when no point is to be had.
        virtual bool ChooseSpawnPoint(engine::Vec3& position) = 0;
    };

    class SimpleSpawnPoint : public ISpawnPoints {
    public:
        explicit SimpleSpawnPoint(engine::Vec3 pos = {}) : _pos(pos) {}

        bool ChooseSpawnPoint(engine::Vec3& position) override {
            position = _pos;
            return true;
        }

        engine::Vec3 _pos;
    };

    bool _pIsValid() const { return static_cast<bool>(_objectInstantiatorInt); }

    /// None when the instantiator has nothing to give.
    engine::Ref<engine::SceneObject> SpawnObject(engine::Vec3 spawnPos);
    void SpawnObjects(int count, engine::Vec3 spawnPos, const DOnSpawned& onSpawned = {});
    /// Null uses the default spawn points, or else the spawner's position. Stops when the points run out.
    void SpawnObjects(int count, ISpawnPoints* spawnPoints, const DOnSpawned& onSpawned = {});
    void DespawnObject(engine::Ref<engine::SceneObject> obj);
    /// In the order of spawning.
    void DespawnAll();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    struct ObjectData {
        engine::Ref<engine::SceneObject> _gameObject;
        engine::Ref<ISpawnObject> _spawnObject;
    };

    bool CheckCanSpawn() const;
    void ReportFailure(std::string_view what) const;
    engine::Ref<engine::SceneObject> SpawnObjectInt(engine::Vec3 spawnPos, const DOnSpawned& onSpawned);
    ObjectData Track(engine::SceneObject& obj);
    bool TryDespawn(engine::Ref<engine::SceneObject> obj);
    void NotifyDespawn(const ObjectData& data);

    // Each of the three objects carries a component with the interface that follows it.
    engine::Ref<engine::SceneObject> _owner;
    engine::Ref<IOwner> _ownerInt;
    engine::Ref<engine::SceneObject> _objectInstantiator;
    engine::Ref<IObjectInstantiator> _objectInstantiatorInt;
    engine::Ref<engine::SceneObject> _defaultSpawnPoints;
    engine::Ref<ISpawnPoints> _defaultSpawnPointsInt;

    engine::Ref<engine::SceneObject> _objectContainer;
    std::vector<ObjectData> _objects;
    bool _isFailedSpawnError = false;
    /// The instantiator may hand back an object that is still spawned.
    bool _isCheckRespawn = false;

    BOOST_DESCRIBE_CLASS(ObjectSpawner, (engine::Component), (), (),
                         (_owner, _objectInstantiator, _objectContainer, _defaultSpawnPoints, _isFailedSpawnError))
};

namespace SpawnObjectUtils {

/// Lets a spawned object despawn itself. Does nothing for one that is not spawned.
void Despawn(const ObjectSpawner::ISpawnObject& spawnObj);

}  // namespace SpawnObjectUtils
}  // namespace VeltoEngine
