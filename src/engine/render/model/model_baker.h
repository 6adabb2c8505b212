#pragma once

#include <vector>

#include "engine/render/assets/mesh_data.h"
#include "engine/render/model/model.h"

namespace engine {

/// The pieces that a part list describes. Their meshes are baked on first use, and `root` must outlive them.
std::vector<ModelPiece> FindPieces(const ModelPart& root);

/// Every active piece at rest, as one mesh.
MeshData BakeWhole(const ModelPart& root);

}  // namespace engine
