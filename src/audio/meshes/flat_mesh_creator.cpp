/*
 * Works out how many quads cover the wanted size, lays out their corners row by row and joins them
 * into two triangles per quad. AddTriangles depends on the order in which AddVertices stores the
 * corners.
 */
#include "audio/meshes/flat_mesh_creator.h"

#include <stdexcept>

#include "engine/render/assets/mesh.h"

namespace VeltoEngine {
namespace {

/// Row by row, from the top left.
void AddVertices(engine::MeshData& data, const FlatMeshCreator::MeshParameters& grid, glm::ivec2 quads) {
    // The default axes give (0, 0, -1). The length is not corrected, so a unit normal needs
    // perpendicular axes of unit length.
    const engine::Vec3 normal = glm::cross(grid._yAxis, grid._xAxis);
    // Centres the wanted size, not the rounded-up grid: a 4 by 2 mesh starts at -2 along x and 1
    // along y.
    const engine::Vec3 start = grid._meshSize.y / 2 * grid._yAxis - grid._meshSize.x / 2 * grid._xAxis;
    for (int row = 0; row <= quads.y; ++row) {
        for (int column = 0; column <= quads.x; ++column) {
            const engine::Vec2 offset = engine::Vec2(column, row) * grid._quadSize;
            // Rows are counted from the bottom here, so v is 0 on the lowest row and grows
            // upwards.
            const engine::Vec2 uv = engine::Vec2(column, quads.y - row) * grid._quadSize / grid._textureSize;
            data.vertices.push_back({start + offset.x * grid._xAxis - offset.y * grid._yAxis, normal, uv});
        }
    }
}

void AddTriangles(engine::MeshData& data, glm::uvec2 quads) {
    // Corners per row, one more than the quads. A single quad has the indices 0, 1, 2 and 1, 3, 2.
    const std::uint32_t width = quads.x + 1;
    for (std::uint32_t row = 0; row < quads.y; ++row) {
        for (std::uint32_t column = 0; column < quads.x; ++column) {
            const std::uint32_t top = row * width + column;
            const std::uint32_t bottom = top + width;
            data.indices.insert(data.indices.end(), {top, top + 1, bottom, top + 1, bottom + 1, bottom});
        }
    }
}

}  // namespace

std::unique_ptr<engine::Mesh> FlatMeshCreator::CreateMesh(const MeshParameters& meshParams, glm::ivec2& resOut) {
    // Phrased as a negation so that NaN is refused as well.
    if (!(meshParams._quadSize.x > 0 && meshParams._quadSize.y > 0)) throw std::invalid_argument("A quad needs a size");
    // A negative size becomes 0 quads, which leaves vertices but no triangles. A width of 2.5 with
    // quads of 1 rounds up to 3.
    const engine::Vec2 quads = glm::max(meshParams._meshSize / meshParams._quadSize, 0.0f);
    resOut = {engine::CeilToInt(quads.x), engine::CeilToInt(quads.y)};

    engine::MeshData data;
    AddVertices(data, meshParams, resOut);
    AddTriangles(data, resOut);
    return std::make_unique<engine::Mesh>(std::move(data));
}

}  // namespace VeltoEngine
