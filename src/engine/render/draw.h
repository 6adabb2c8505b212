#pragma once

#include <span>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class Camera;
class Material;
class Mesh;
class RenderQueue;
}  // namespace engine

/// Drawing that lasts for the current frame only. Call it from any callback; points are in world space.
namespace engine::draw {

struct QueuedMesh {
    Ref<Mesh> mesh;
    Mat4 matrix;
    Ref<Material> material;
    int layer = 0;
    Ref<Camera> camera;
};

struct QueuedLine {
    Vec3 from, to;
    Color color;
    /// A gizmo line shows through whatever is in front of it.
    bool isGizmo = false;
};

struct QueuedTriangle {
    Vec3 a, b, c;
    Color color;
};

/// All that this frame has asked for so far.
struct Queued {
    std::vector<QueuedMesh> meshes;
    std::vector<QueuedLine> lines;
    std::vector<QueuedTriangle> triangles;
};

/// No material means the default one, and no camera means every camera.
void MeshOnce(Ref<Mesh> mesh, const Mat4& matrix, Ref<Material> material, int layer = 0, Ref<Camera> camera = nullptr);
void Line(Vec3 from, Vec3 to, Color color);
void GizmoLine(Vec3 from, Vec3 to, Color color);

/// These take points in twos, threes or fours, and draw them unlit, from both sides, in the material's present colour.
void Lines(std::span<const Vec3> points, const Material& material);
void Triangles(std::span<const Vec3> points, const Material& material);
void Quads(std::span<const Vec3> points, const Material& material);

const Queued& ThisFrame();
/// For the display: adds this frame's drawing to a camera's queue.
void Submit(const Camera& camera, RenderQueue& queue);

}  // namespace engine::draw
