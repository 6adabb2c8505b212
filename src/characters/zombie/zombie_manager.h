#pragma once

#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class BoxCollider;
}

class Zombie;

/// Keeps the ground round the raft populated, by raising zombies at random in an area that travels with it.
class ZombieManager : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ZombieManager] ";

    /// The first one created in the scene.
    static engine::Ref<ZombieManager> _pInstance() { return _instance; }
    static void _pInstance(engine::Ref<ZombieManager> instance) { _instance = instance; }

    /// Every zombie that is out of the pool, whoever took it.
    const std::vector<engine::Ref<Zombie>>& _pZombies() const { return _zombies; }
    void AddZombie(Zombie& zombie);
    void RemoveZombie(Zombie& zombie);

    /// On the ground.
    engine::Vec3 GetRandomPointInSpawnArea() const;
    /// Sets the cap on live zombies, from 0 to 100.
    void SetZombieCount(int count);

private:
    void OnCreate() override;
    void OnPhysicsStep() override;

    void Initialise();
    bool CanSpawn() const;

    static inline engine::Ref<ZombieManager> _instance;

    /// Seconds between spawns.
    float _spawnRate = 0.05f;
    int _maxZombies = 50;
    engine::Ref<engine::BoxCollider> _spawnArea;

    float _timer = 0;
    std::vector<engine::Ref<Zombie>> _zombies;

    BOOST_DESCRIBE_CLASS(ZombieManager, (engine::Component), (), (), (_spawnRate, _maxZombies, _spawnArea))
};
