#pragma once

#include <vector>

#include "framework/pools/prefab_pool.h"
#include "game/world/world_reset_member.h"

class Vegetation;

/// The root of a pooled stretch of land. Its knocked-down plants grow back in the pool.
class TerrainSection : public engine::Component, public PrefabPool::IPoolCallbacks, public IWorldResetMember {
public:
    void OnInstantiated(PrefabPool& /*pool*/) override { AddVegetation(); }
    void OnAllocatedFromPool() override { RegisterWorldResetMember(); }
    void OnReturnToPool() override;
    void ResetWorldPosition(float offsetPosition) override { ShiftBack(GetTransform(), offsetPosition); }

private:
    void AddVegetation();
    void ResetVegetation();

    std::vector<engine::Ref<Vegetation>> _vegetation;

    BOOST_DESCRIBE_CLASS(TerrainSection, (engine::Component), (), (), ())
};
