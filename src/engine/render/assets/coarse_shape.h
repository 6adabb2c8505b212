#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/assets/mesh_data.h"

namespace engine {

/// Fewer triangles over the same corners that stray from the given surface by at most about `tolerance`, for what
/// only needs its outline, such as a shadow. Corners that share a position are taken as one, and parts whose every
/// size is under twice the tolerance are left out. The indices are those of `vertices`.
std::vector<uint32_t> CoarseShape(std::span<const Vertex> vertices, std::span<const uint32_t> indices, float tolerance);

}  // namespace engine
