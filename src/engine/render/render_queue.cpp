/*
 * Gathers what one picture draws into a flat list with one item per mesh section. Items point at
 * the mesh, section and surface they were given, so these must stay alive and unchanged until the
 * list has been drawn. Begin comes first for each picture: it drops the old items and frees the
 * scratch meshes for reuse. Geometry built on the fly goes into a scratch mesh, for instance
 * through AddRibbon, and joins the list through AddScratch.
 */
#include "engine/render/render_queue.h"

#include "engine/render/assets/material.h"

namespace engine {

void RenderQueue::Begin(const Viewpoint& view) {
    _view = view;
    _items.clear();
    _scratchUsed = 0;
}

void RenderQueue::Add(const MeshData& mesh, const Mat4& matrix, const MaterialSettings& surface, Color color,
                      bool castsShadow, Color silhouette) {
    // Only a solid surface casts a shadow or keeps its silhouette; a blended one loses both,
    // whatever the caller asked for.
    const bool isSolid = surface.blend == Blend::SOLID;
    castsShadow = castsShadow && isSolid;
    const Vec4 shape = isSolid ? silhouette.ToVec4() : Vec4(0);
    for (const MeshSection& section : mesh.sections) {
        const Bounds bounds = Bounds{section.center, section.extents}.Transformed(matrix);
        _items.push_back(
            {&mesh, &section, &surface, matrix, color.ToVec4(), bounds, castsShadow && section.castsShadow, 0, shape});
    }
}

void RenderQueue::AddOutline(const MeshData& mesh, const Mat4& matrix, Color color, float width) {
    // Static because the items keep a pointer to it after this call returns.
    static const MaterialSettings HULL{.lit = false};
    if (width <= 0) return;
    // One call can add several items, so the width is set on everything from here to the end.
    const size_t first = _items.size();
    Add(mesh, matrix, HULL, color, false);
    for (size_t i = first; i < _items.size(); ++i) _items[i].outline = width;
}

MeshData& RenderQueue::Scratch() {
    // Growing a deque at its back leaves its elements in place, so items that point to earlier
    // scratch meshes stay valid.
    if (_scratchUsed == _scratch.size()) _scratch.emplace_back();
    MeshData& mesh = _scratch[_scratchUsed++];
    mesh.Clear();
    mesh.isScratch = true;
    return mesh;
}

void RenderQueue::AddScratch(MeshData& mesh, const MaterialSettings& surface) {
    // The section must be closed before Add, which makes items only from the mesh's list of
    // sections.
    mesh.EndSection();
    Add(mesh, Mat4(1), surface);
}

void AddRibbon(MeshData& mesh, std::span<const RibbonPoint> points, Vec3 eye) {
    if (points.size() < 2) return;
    float distance = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const RibbonPoint& point = points[i];
        // An end point stands in for its missing neighbour, so the direction there comes from one
        // segment and the distance starts at 0.
        const Vec3 before = points[i == 0 ? 0 : i - 1].position;
        const Vec3 after = points[std::min(i + 1, points.size() - 1)].position;
        const Vec3 toEye = Normalized(eye - point.position);
        const Vec3 side = Normalized(glm::cross(Normalized(after - before), toEye));
        distance += glm::distance(before, point.position);
        for (const float v : {0.f, 1.f}) {
            const Vec3 out = side * (v * 2 - 1);
            mesh.vertices.push_back({point.position + out * (point.width / 2),
                                     out + toEye * 0.6f,
                                     {distance, v},
                                     PackColor(point.color.ToVec4())});
        }
        if (i == 0) continue;
        // With four vertices `last` is 3, giving triangles 0, 1, 3 and 0, 3, 2 between the
        // previous pair and this one.
        const uint32_t last = uint32_t(mesh.vertices.size()) - 1;
        mesh.indices.insert(mesh.indices.end(), {last - 3, last - 2, last, last - 3, last, last - 1});
    }
}

}  // namespace engine
