#pragma once

#include <deque>
#include <vector>

#include "framework/velto_mono_singleton.h"
#include "game/global_defines.h"
#include "game/world/world_reset_member.h"

/// Keeps three terrain sections around the player, and now and then shifts the whole world back to the origin so that
/// positions stay small.
class WorldManager : public VeltoMonoSingleton<WorldManager> {
public:
    static constexpr float GROUND_LEVEL = GlobalDefines::GROUND_LEVEL;

    /// Before the members are shifted, and at the end of that frame.
    static inline engine::Event<> _OnWorldResetBegin;
    static inline engine::Event<> _OnWorldResetEnd;

    static void RegisterWorldResetMember(engine::Ref<IWorldResetMember> member);
    static void UnRegisterWorldResetMember(engine::Ref<IWorldResetMember> member);
    void ResetWorld();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Init();
    engine::Routine Stream();
    engine::Routine ShiftWorld();
    void SpawnSection(float z);
    void RemoveOldestSection();

    /// Where the world is shifted back, and by how much. A multiple of `_terrainSize`.
    float _zResetPos = 0;
    float _terrainSize = 0;

    /// Oldest first.
    std::deque<engine::Ref<engine::SceneObject>> _activeTerrainSections;
    /// That of the newest section.
    float _currentZPos = 0;
    engine::Ref<engine::SceneObject> _startTerrain;

    static inline std::vector<engine::Ref<IWorldResetMember>> _worldResetMembers;

    BOOST_DESCRIBE_CLASS(WorldManager, (VeltoMonoSingleton<WorldManager>), (), (), (_zResetPos, _terrainSize))
};
