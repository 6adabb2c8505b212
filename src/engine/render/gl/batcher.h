#pragma once

#include <span>
#include <vector>

#include "engine/render/gl/gl.h"
#include "engine/render/render_queue.h"

namespace engine::gl {

/// Turns many items that share their GL state into few draw calls. A mesh that is large or often repeated is drawn
/// instanced from the graphics device's copy. All the rest, such as the odd limbs of jointed figures, are moved into
/// world space on the processor and go out as one call.
class Batcher {
public:
    /// For solid things, whose order does not matter: within the merged call they keep the order given. Casters are
    /// drawn with their coarser triangles, for a shadow.
    void DrawAnyOrder(std::span<const RenderItem* const> items, bool asCasters = false);
    /// One call that keeps the order given.
    void DrawMerged(std::span<const RenderItem* const> items, bool asCasters = false);

private:
    struct Instance {
        glm::vec4 rows[3];
        glm::vec4 color;
    };

    void DrawInstanced(std::span<const RenderItem* const> items, bool asCasters);
    void Append(const RenderItem& item, std::span<const uint32_t> sourceIndices, Vertex* vertices, uint32_t* indices,
                uint32_t firstVertex);
    void BindInstances(std::span<const Instance> instances);

    std::unique_ptr<Geometry> _merged;
    GLuint _instanceBuffer = 0;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Instance> _instances;
};

}  // namespace engine::gl
