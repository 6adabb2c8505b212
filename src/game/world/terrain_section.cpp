/*
 * Gathers the plants below a section once, when the pool instantiates it, so that each return to
 * the pool can reset them and take the section off the list of things the world shift moves.
 */
#include "game/world/terrain_section.h"

#include "engine/reflection/type_of.h"
#include "raft/stations/roadside.h"

ENGINE_REGISTER(TerrainSection);

void TerrainSection::OnReturnToPool() {
    ResetVegetation();
    UnRegisterWorldResetMember();
}

void TerrainSection::AddVegetation() {
    _vegetation = GetComponentsInChildren<Vegetation>(engine::Inactive::INCLUDE);
    for (const engine::Ref<Vegetation>& plant : _vegetation) plant->Initialise();
}

void TerrainSection::ResetVegetation() {
    for (const engine::Ref<Vegetation>& plant : _vegetation) plant->Reset();
}
