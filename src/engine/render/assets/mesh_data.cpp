/*
 * Divides a growing list of triangles into sections, and derives shadow casters and merged normals
 * from them. Vertices and indices are appended first, then EndSection takes all that follows the
 * previous section. Casters and merged normals are made on request and kept in mutable fields,
 * which Clear empties.
 */
#include "engine/render/assets/mesh_data.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/render/assets/coarse_shape.h"

namespace engine {
namespace {

float Grain(const MeshData& mesh, size_t firstIndex) {
    float weightedLength = 0, totalArea = 0;
    for (size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3) {
        const auto corner = [&](size_t n) { return mesh.vertices[mesh.indices[i + n]].position; };
        const glm::vec3 a = corner(1) - corner(0), b = corner(2) - corner(0);
        // Twice the triangle's area, but the factor cancels in the division. Weights 1 and 3 with
        // longest edges 2 and 4 give (2 + 12) / 4 = 3.5.
        const float area = glm::length(glm::cross(a, b));
        weightedLength += area * std::max({glm::length(a), glm::length(b), glm::length(a - b)});
        totalArea += area;
    }
    return totalArea > 0 ? weightedLength / totalArea : 0;
}

}  // namespace

void MeshData::EndSection(bool castsShadow) {
    MeshSection section{.castsShadow = castsShadow};
    if (!sections.empty()) {
        section.firstVertex = sections.back().firstVertex + sections.back().vertexCount;
        section.firstIndex = sections.back().firstIndex + sections.back().indexCount;
    }
    section.vertexCount = uint32_t(vertices.size()) - section.firstVertex;
    section.indexCount = uint32_t(indices.size()) - section.firstIndex;
    // Without new vertices no section is made, and indices added meanwhile fall to the next one.
    if (section.vertexCount == 0) return;

    glm::vec3 low = vertices.back().position, high = low;
    for (size_t i = section.firstVertex; i < vertices.size(); ++i) {
        low = glm::min(low, vertices[i].position);
        high = glm::max(high, vertices[i].position);
    }
    section.center = (low + high) / 2.f;
    section.extents = (high - low) / 2.f;
    if (!isScratch) section.grain = Grain(*this, section.firstIndex);
    sections.push_back(section);
}

int MeshData::MakeCasters() const {
    if (hasCasters || isScratch) return 0;
    // Set before the loop, so a mesh in which nothing casts is not gone through again.
    hasCasters = true;
    int triangles = 0;
    for (const MeshSection& section : sections) {
        if (!section.castsShadow) continue;
        const std::vector<uint32_t> coarse =
            CoarseShape(vertices, std::span(indices).subspan(section.firstIndex, section.indexCount),
                        MeshSection::CASTER_TOLERANCE);
        // Read before the append, so the runs lie end to end: runs of 30 and 12 indices start at 0
        // and 30.
        section.firstCasterIndex = uint32_t(casterIndices.size());
        section.casterIndexCount = uint32_t(coarse.size());
        casterIndices.insert(casterIndices.end(), coarse.begin(), coarse.end());
        // Counts the triangles read, not the fewer that come out.
        triangles += int(section.indexCount / 3);
    }
    // The graphics device's copy is made again, with them.
    uploaded.reset();
    return triangles;
}

void MeshData::CloseQuad() {
    // Needs at least four vertices. With 10, the quad is 6 to 9 and gives 6, 7, 8 and 6, 8, 9.
    const uint32_t first = uint32_t(vertices.size()) - 4;
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Leaves `isScratch` as it was, so a scratch mesh can be refilled.
void MeshData::Clear() {
    vertices.clear();
    indices.clear();
    sections.clear();
    casterIndices.clear();
    hasCasters = false;
    weldedNormals.clear();
    uploaded.reset();
}

const std::vector<glm::vec3>& MeshData::WeldedNormals() const {
    if (weldedNormals.size() == vertices.size()) return weldedNormals;
    const auto place = [](const Vertex& vertex) {
        // Rounding gives corners that differ by a tiny error the same key: 1.0002 and 0.9999 both
        // become 1000.
        const glm::ivec3 millimetres(glm::round(vertex.position * 1000.f));
        return std::array{millimetres.x, millimetres.y, millimetres.z};
    };
    std::map<std::array<int, 3>, glm::vec3> sums;
    for (const Vertex& vertex : vertices) sums[place(vertex)] += vertex.normal;
    for (const Vertex& vertex : vertices) {
        const glm::vec3 sum = sums[place(vertex)];
        // Opposite normals, as on the two sides of a thin sheet, cancel out and cannot be
        // normalised, so the vertex keeps its own.
        weldedNormals.push_back(glm::length(sum) > 1e-4f ? glm::normalize(sum) : vertex.normal);
    }
    return weldedNormals;
}

}  // namespace engine
