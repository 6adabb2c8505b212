/*
 * Spawns zombies at a steady rate at random points of an area carried along by the raft. Each
 * physics step runs the timer while CanSpawn allows it, then takes a zombie from the pool and
 * starts its spawn behaviour. Zombies add and remove themselves from the list as they leave and
 * rejoin the pool.
 */
#include "characters/zombie/zombie_manager.h"

#include "characters/zombie/zombie.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/reflection/type_of.h"
#include "game/game_manager.h"
#include "game/object_pool.h"
#include "game/voyage/raft.h"
#include "utilities/collection_extensions.h"

namespace {

constexpr int MAX_ZOMBIE_CAP = 100;

}  // namespace

ENGINE_REGISTER(ZombieManager);

void ZombieManager::OnCreate() {
    if (!_instance) _instance = this;
    if (GameManager::_pIsInitialised()) return Initialise();
    GameManager::_OnInitialised.Subscribe(this, &ZombieManager::Initialise);
}

void ZombieManager::Initialise() {
    GameManager::_OnInitialised.UnsubscribeAll(this);
    // As a child of the raft, this object travels with it.
    if (const auto raft = GameManager::_pRaft()) GetTransform().SetParent(raft->GetTransform());
}

bool ZombieManager::CanSpawn() const {
    using enum GameManager::EGameState;
    if (!ObjectPool::_pExists() || !GameManager::_pIsInitialised() || GameManager::IsAtHomeSafeArea()) return false;
    if (GameManager::_pGameState() == OPENING_CUTSCENE || GameManager::_pGameState() == HELICOPTER_RESCUE) return false;
    // The cap is checked against the pool's own count, not against _zombies.
    return ObjectPool::_pInstance()->_pNumZombies() < _maxZombies;
}

void ZombieManager::OnPhysicsStep() {
    if (!CanSpawn()) return;
    _timer += engine::time::Delta();
    if (_timer < _spawnRate) return;

    // Time left over is dropped: at a rate of 0.05 and steps of 0.02, a zombie comes every third
    // step.
    _timer = 0;
    if (const auto zombie = ObjectPool::AllocateZombieFromPool(GetRandomPointInSpawnArea())) {
        zombie->GetComponent<Zombie>()->TryStartBehaviour(BehaviourBase::EBehaviour::ZOMBIE_SPAWN);
    }
}

void ZombieManager::AddZombie(Zombie& zombie) {
    if (!CollectionExtensions::Contains(_zombies, zombie)) _zombies.emplace_back(zombie);
}

void ZombieManager::RemoveZombie(Zombie& zombie) {
    std::erase(_zombies, &zombie);
}

engine::Vec3 ZombieManager::GetRandomPointInSpawnArea() const {
    const engine::Bounds area = _spawnArea->WorldBounds();
    const float across = engine::random::Value() - 0.5f;
    const float along = engine::random::Value() - 0.5f;
    // In an area 20 wide, a draw of 0.75 lands 5 to the side of the centre.
    return area.center + engine::Vec3(across * area.Size().x, GlobalDefines::GROUND_LEVEL, along * area.Size().z);
}

void ZombieManager::SetZombieCount(int count) {
    // A lower cap removes no zombies; it only holds back new ones.
    _maxZombies = engine::Clamp(count, 0, MAX_ZOMBIE_CAP);
}
