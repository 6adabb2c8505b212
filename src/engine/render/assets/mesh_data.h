#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

namespace engine {
namespace gl {
class Geometry;
}

/// One corner of a mesh, laid out as the shaders read it.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv;
    glm::u8vec4 color{255};
    uint8_t glow = 0;      ///< 255 ignores the light.
    uint8_t shine = 0;     ///< The strength of the sun's highlight.
    uint8_t tinted = 0;    ///< 255 marks a part for materials that colour only marked parts.
    uint8_t additive = 0;  ///< 255 adds light instead of covering what is behind; transparent materials only.
};

inline glm::u8vec4 PackColor(glm::vec4 color) {
    return glm::u8vec4(glm::clamp(color, 0.f, 1.f) * 255.f + 0.5f);
}

/// A run of triangles that lie near each other and are culled together. It uses no vertex outside its own run.
struct MeshSection {
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    glm::vec3 center;
    glm::vec3 extents;
    /// How long its triangles are: the mean of their longest edges, weighted by area.
    float grain = 0;
    bool castsShadow = true;
    /// How far, on average, the caster strays from the surface: about a shadow texel in the game's view.
    static constexpr float CASTER_TOLERANCE = 0.1f;

    /// A coarser copy of its triangles in MeshData::casterIndices, once made, for a shadow whose texels are larger than
    /// the caster's tolerance.
    mutable uint32_t firstCasterIndex = 0;
    mutable uint32_t casterIndexCount = 0;
};

/// Triangles in memory, clockwise seen from the front.
struct MeshData {
    /// Makes a section of all that was added since the last one.
    void EndSection(bool castsShadow = true);
    /// Adds two triangles over the last four vertices, which go round the quad.
    void CloseQuad();
    void Clear();
    /// For each vertex, the mean direction of all the faces that meet at its position.
    const std::vector<glm::vec3>& WeldedNormals() const;
    /// Makes each shadow-casting section's coarser copy, if not yet made, and returns how many triangles that took. A
    /// mesh made anew each picture gets none, and casts with its own triangles.
    int MakeCasters() const;

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<MeshSection> sections;
    /// Rebuilt for each picture, so not worth keeping on the graphics device.
    bool isScratch = false;

    mutable std::vector<glm::vec3> weldedNormals;
    mutable std::vector<uint32_t> casterIndices;
    mutable bool hasCasters = false;
    mutable std::shared_ptr<gl::Geometry> uploaded;
};

}  // namespace engine
