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
    /// One call of their shapes in the order given, each vertex in its item's silhouette colour.
    void DrawSilhouettes(std::span<const RenderItem* const> items);

    /// DrawAnyOrder in two halves: the processor's work now, and the drawing when SendNext is called, once for each
    /// Gather in the same order. So a software rasteriser can finish what it has while the next picture is gathered.
    void Gather(std::span<const RenderItem* const> items);
    void SendNext();
    /// Forgets what was gathered and not sent.
    void ClearGathered();

private:
    struct Instance {
        glm::vec4 rows[3];
        glm::vec4 color;
    };
    /// One mesh section drawn for each of a run of the instances.
    struct InstancedCall {
        const RenderItem* first;
        size_t firstInstance, instanceCount;
    };
    /// What one DrawAnyOrder sends: its instanced calls, then its merged call.
    struct Batch {
        std::vector<InstancedCall> calls;
        size_t firstVertex, vertexCount, firstIndex, indexCount;
        bool asCasters;
        bool asSilhouettes = false;
    };
    /// Batches made ready to send, and all that they send.
    struct Gathering {
        std::vector<Batch> batches;
        size_t sent = 0;
        std::vector<Instance> instances;
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;

        void Clear();
    };

    static void Gather(Gathering& gathering, std::span<const RenderItem* const> items, bool asCasters);
    static void GatherMerged(Gathering& gathering, Batch& batch, std::span<const RenderItem* const> items);
    static void Append(const RenderItem& item, std::span<const uint32_t> sourceIndices, bool asSilhouette,
                       Vertex* vertices, uint32_t* indices, uint32_t firstVertex);
    void Send(const Gathering& gathering, const Batch& batch);
    void BindInstances(std::span<const Instance> instances);

    std::unique_ptr<Geometry> _merged;
    GLuint _instanceBuffer = 0;
    /// What is sent at once, and what is gathered ahead.
    Gathering _now, _ahead;
};

}  // namespace engine::gl
