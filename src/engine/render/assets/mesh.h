#pragma once

#include <functional>

#include "engine/math/shapes.h"
#include "engine/render/assets/graphics_asset.h"
#include "engine/render/assets/mesh_data.h"

namespace engine {

/// Coloured triangles, drawn with one material.
class Mesh : public GraphicsAsset {
public:
    Mesh() = default;
    /// Takes the vertices and indices. A triangle with an index out of range is left out.
    explicit Mesh(MeshData data);
    /// `bake` runs when the triangles or the bounds are first wanted, which with no window may be never.
    explicit Mesh(std::function<MeshData()> bake) : _bake(std::move(bake)) {}

    const MeshData& Data() const;
    /// In the mesh's own space.
    const Bounds& LocalBounds() const;
    int VertexCount() const { return int(Data().vertices.size()); }
    int TriangleCount() const { return int(Data().indices.size() / 3); }
    int SubMeshCount() const { return 1; }
    std::int64_t MemorySize() const override;

private:
    void Take(MeshData data) const;

    mutable std::function<MeshData()> _bake;
    mutable MeshData _data;
    mutable Bounds _bounds;
};

}  // namespace engine
