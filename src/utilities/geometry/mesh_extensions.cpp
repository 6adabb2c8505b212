/*
 * Walks the mesh renderers beneath an object and places each mesh relative to that object, either
 * to gather one bounding box or to draw them all elsewhere. The Draw overloads all end in the one
 * that takes a matrix.
 */
#include "utilities/geometry/mesh_extensions.h"

#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/draw.h"
#include "engine/render/mesh_renderer.h"

namespace Extensions {

using engine::Camera;
using engine::Mat4;
using engine::MeshRenderer;
using engine::Ref;
using engine::SceneObject;

namespace {

/// Calls `visit` with each renderer that has a mesh, and the matrix from its space to that of `targ`.
void ForEachMesh(const SceneObject& targ, const auto& visit) {
    const Mat4 worldToTarg = targ.GetTransform().WorldToLocal();
    for (const Ref<MeshRenderer>& renderer : targ.GetComponentsInChildren<MeshRenderer>()) {
        // Read from right to left: mesh space to world, then world to `targ`. The object's own
        // pose cancels out.
        if (renderer->SharedMesh()) visit(*renderer, worldToTarg * renderer->GetTransform().LocalToWorld());
    }
}

}  // namespace

engine::Bounds GetLocalMeshBounds(const SceneObject& targ) {
    engine::Bounds bounds;
    ForEachMesh(targ, [&](const MeshRenderer& renderer, const Mat4& local) {
        // Transforms the corners of a box, not the vertices, so rotated parts can make the result
        // looser than a tight fit.
        bounds.Encapsulate(TransformBounds(local, renderer.SharedMesh()->LocalBounds()));
    });
    return bounds;
}

void Draw(Ref<SceneObject> targ, const Mat4& matrix, Ref<Camera> camera, int layer) {
    if (!targ) return;
    ForEachMesh(*targ, [&](const MeshRenderer& renderer, const Mat4& local) {
        // `matrix` takes the place of the object's own local-to-world matrix. OWN_LAYER is
        // resolved for each renderer, so parts on different layers keep them.
        engine::draw::MeshOnce(renderer.SharedMesh(), matrix * local, renderer.SharedMaterial(),
                               layer == OWN_LAYER ? renderer.Owner().Layer() : layer, camera);
    });
}

void Draw(Ref<SceneObject> targ, const engine::Transform& transform, Ref<Camera> camera, int layer) {
    Draw(targ, transform.LocalToWorld(), camera, layer);
}

void Draw(Ref<SceneObject> targ, engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale, Ref<Camera> camera,
          int layer) {
    Draw(targ, engine::Compose(position, rotation, scale), camera, layer);
}

}  // namespace Extensions
