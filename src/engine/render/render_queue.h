#pragma once

#include <deque>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/shapes.h"
#include "engine/render/assets/mesh_data.h"

namespace engine {

struct MaterialSettings;

/// Where a picture is seen from.
struct Viewpoint {
    Vec3 position;
    Quat rotation;
    Mat4 view;
    Mat4 projection;
    glm::ivec2 pixels{1};

    Vec3 Forward() const { return {view[0].z, view[1].z, view[2].z}; }
    float DepthOf(Vec3 point) const { return glm::dot(point - position, Forward()); }
    /// The world size of one pixel at that point.
    float PixelSizeAt(Vec3 point) const { return 2 * std::abs(DepthOf(point)) / (projection[1][1] * float(pixels.y)); }
};

/// One section of a mesh at one place.
struct RenderItem {
    const MeshData* mesh;
    const MeshSection* section;
    const MaterialSettings* surface;
    Mat4 matrix;
    Vec4 color;
    Bounds bounds;
    bool castsShadow;
    /// For an outline, its width.
    float outline = 0;
    /// For a solid thing, the colour of its shape where something solid stands in front of it; clear for none.
    Vec4 silhouette{0};
};

/// What one picture holds, before culling and batching. It keeps pointers, so it is filled and drawn in one go.
class RenderQueue {
public:
    /// Empties the queue for a new picture.
    void Begin(const Viewpoint& view);
    const Viewpoint& View() const { return _view; }

    void Add(const MeshData& mesh, const Mat4& matrix, const MaterialSettings& surface, Color color = {},
             bool castsShadow = true, Color silhouette = colors::CLEAR);
    /// `width` is in pixels of a screen 960 high.
    void AddOutline(const MeshData& mesh, const Mat4& matrix, Color color, float width);

    /// An empty mesh that lasts for this picture. Fill it in world space, then pass it to AddScratch.
    MeshData& Scratch();
    void AddScratch(MeshData& mesh, const MaterialSettings& surface);

    std::span<const RenderItem> Items() const { return _items; }

private:
    Viewpoint _view;
    std::vector<RenderItem> _items;
    std::deque<MeshData> _scratch;
    size_t _scratchUsed = 0;
};

struct RibbonPoint {
    Vec3 position;
    float width = 0;
    Color color;
};

/// Adds a strip through the points that turns its face to `eye`. u is the distance along it and v runs across; its
/// normals curve, so that under a light it looks like a round cord.
void AddRibbon(MeshData& mesh, std::span<const RibbonPoint> points, Vec3 eye);

}  // namespace engine
