#pragma once

#include <string>

#include "engine/scene/scene_object.h"
#include "game/global_defines.h"
#include "raft/stations/pickup_holder.h"

class Tile;

/// Base of the claw and the magnet, which pull scrap aboard while the raft moves. Their timer and the pickups on
/// their tile survive a restart.
class ScrapCollector : public PickupHolder {
public:
    /// A kind of scrap, with its chance in percent.
    struct ResourceItem {
        GlobalDefines::EResourceType _resourceType = GlobalDefines::EResourceType::WOOD;
        double _chance = 0;

        engine::Ref<engine::SceneObject> AllocateFromPool() const;
        void ReturnToPool(engine::Ref<engine::SceneObject> obj) const;

        BOOST_DESCRIBE_CLASS(ResourceItem, (), (_resourceType, _chance), (), ())
    };

    bool _pIsFull() const { return HeldCount() >= _capacity; }
    const std::string& _pSaveKey() const { return _saveKey; }

    /// Puts the saved pickups back around the tile.
    void Load();
    void Save();
    /// Forgets the held pickups, which stay where they are.
    void DeleteSaveData();

protected:
    /// How far above the deck a pickup lies.
    static constexpr float REST_HEIGHT = 0.5f;

    explicit ScrapCollector(const char* keyPrefix) : _keyPrefix(keyPrefix) {}

    void OnCreate() override;
    bool IsBuilt() const;
    /// Tumbles a pickup, as it comes up from the ground, and keeps it from being collected.
    static void Lift(ResourcePickup& pickup, engine::Transform& carrier, engine::Vec3 localPosition);
    /// Moves a lifted pickup under the tile, and turns it upright.
    void LevelOut(ResourcePickup& pickup, float seconds);
    /// Lets a pickup that has come to rest on the tile be collected.
    void Release(ResourcePickup& pickup);

    engine::Ref<Tile> _tile;
    /// Seconds under way since the last catch.
    float _timer = 0;

private:
    void Restore(ResourcePickup& pickup);

    const char* _keyPrefix;
    std::string _saveKey;

    BOOST_DESCRIBE_CLASS(ScrapCollector, (PickupHolder), (), (), ())
};
