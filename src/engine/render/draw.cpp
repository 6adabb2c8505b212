/*
 * Collects the meshes, lines and triangles asked for during a frame, and adds them to the render
 * queue of each camera that is submitted. Submitting leaves the lists as they are, so several
 * cameras can draw the same frame's requests. Everything goes through Current, which empties the
 * lists when the frame count has moved on.
 */
#include "engine/render/draw.h"

#include "engine/core/time.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/camera.h"
#include "engine/render/render_queue.h"

namespace engine::draw {
namespace {

constexpr float LINE_PIXELS = 1.5f;

Queued& Current() {
    static Queued queued;
    static std::int64_t frame = 0;
    // Nothing clears the lists when a frame ends; the first call of a later frame does, whether it
    // adds or reads. A reference from ThisFrame therefore shows the new frame's lists after that.
    if (frame != time::FrameCount()) {
        frame = time::FrameCount();
        queued = {};
    }
    return queued;
}

void SubmitLines(RenderQueue& queue, bool gizmos, const MaterialSettings& surface) {
    MeshData& mesh = queue.Scratch();
    for (const QueuedLine& line : Current().lines) {
        if (line.isGizmo != gizmos) continue;
        const auto point = [&](Vec3 position) {
            // The width is worked out for each end by its own pixel size, so a line running into
            // the distance stays about 1.5 pixels wide on the screen.
            return RibbonPoint{position, LINE_PIXELS * queue.View().PixelSizeAt(position), line.color};
        };
        AddRibbon(mesh, std::array{point(line.from), point(line.to)}, queue.View().position);
    }
    queue.AddScratch(mesh, surface);
}

}  // namespace

void MeshOnce(Ref<Mesh> mesh, const Mat4& matrix, Ref<Material> material, int layer, Ref<Camera> camera) {
    if (mesh) Current().meshes.push_back({mesh, matrix, material, layer, camera});
}

void Line(Vec3 from, Vec3 to, Color color) {
    Current().lines.push_back({from, to, color, false});
}

void GizmoLine(Vec3 from, Vec3 to, Color color) {
    Current().lines.push_back({from, to, color, true});
}

void Lines(std::span<const Vec3> points, const Material& material) {
    // Points left over are ignored: five make two lines.
    for (size_t i = 0; i + 1 < points.size(); i += 2) Line(points[i], points[i + 1], material.color);
}

void Triangles(std::span<const Vec3> points, const Material& material) {
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        Current().triangles.push_back({points[i], points[i + 1], points[i + 2], material.color});
    }
}

void Quads(std::span<const Vec3> points, const Material& material) {
    for (size_t i = 0; i + 3 < points.size(); i += 4) {
        // Splits corners 0, 1, 2, 3 into triangles 0, 1, 2 and 0, 2, 3, so they must be given in
        // order around the edge.
        Triangles(std::array{points[i], points[i + 1], points[i + 2], points[i], points[i + 2], points[i + 3]},
                  material);
    }
}

const Queued& ThisFrame() {
    return Current();
}

void Submit(const Camera& camera, RenderQueue& queue) {
    static const MaterialSettings PLAIN{.blend = Blend::ALPHA, .lit = false, .twoSided = true};
    static const MaterialSettings ON_TOP{
        .blend = Blend::ALPHA, .lit = false, .twoSided = true, .onTop = true, .queue = 5000};

    for (const QueuedMesh& each : Current().meshes) {
        if (!each.mesh || !camera.SeesLayer(each.layer) || (each.camera && each.camera.Get() != &camera)) continue;
        queue.Add(each.mesh->Data(), each.matrix, each.material ? *each.material : Material::Default());
    }
    MeshData& faces = queue.Scratch();
    for (const QueuedTriangle& triangle : Current().triangles) {
        for (const Vec3& corner : {triangle.a, triangle.b, triangle.c}) {
            // Taken before the vertex is added, the count is that vertex's own index. Corners are
            // not shared, since each triangle has its own colour.
            faces.indices.push_back(uint32_t(faces.vertices.size()));
            faces.vertices.push_back({.position = corner, .color = PackColor(triangle.color.ToVec4())});
        }
    }
    queue.AddScratch(faces, PLAIN);
    SubmitLines(queue, false, PLAIN);
    SubmitLines(queue, true, ON_TOP);
}

}  // namespace engine::draw
