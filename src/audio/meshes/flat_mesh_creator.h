#pragma once

#include <memory>

#include "engine/math/vector.h"

namespace engine {
class Mesh;
}

namespace VeltoEngine {

/// Builds a flat grid of quads, textured in world units.
class FlatMeshCreator {
public:
    struct MeshParameters {
        engine::Vec2 _meshSize{1, 1};
        engine::Vec2 _quadSize{1, 1};
        /// The area that one repeat of the texture covers.
        engine::Vec2 _textureSize{1, 1};
        engine::Vec3 _xAxis{1, 0, 0};
        engine::Vec3 _yAxis{0, 1, 0};
    };

    /// Only whole quads are used, so the grid may overhang to the right and below. `resOut` gets the number of quads
    /// along each axis. Throws when a quad has no size.
    static std::unique_ptr<engine::Mesh> CreateMesh(const MeshParameters& meshParams, glm::ivec2& resOut);
};

}  // namespace VeltoEngine
