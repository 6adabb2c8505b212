#pragma once

#include <span>

#include "engine/navigation/nav_mesh.h"

namespace engine {

/// Runs Recast over the footprints and loads the result into `mesh`. False when nothing is walkable.
bool BakeNavMesh(std::span<const NavFootprint> patches, std::span<const NavFootprint> obstacles, dtNavMesh& mesh);

}  // namespace engine
