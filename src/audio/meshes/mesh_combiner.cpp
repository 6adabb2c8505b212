/*
 * Bakes the meshes found below this object into one, shows it in this object's own renderer and
 * switches the direct children off. The object is moved to the origin while the parts are
 * gathered, then put back. The component keeps the new mesh and returns a reference to it.
 */
#include "audio/meshes/mesh_combiner.h"

#include "engine/reflection/type_of.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(MeshCombiner);

namespace {

void Append(engine::MeshData& combined, const engine::MeshData& part, const engine::Mat4& placement) {
    const auto firstVertex = static_cast<std::uint32_t>(combined.vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them.
    const glm::mat3 normalTurn = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (engine::Vertex vertex : part.vertices) {
        vertex.position = engine::TransformPoint(placement, vertex.position);
        vertex.normal = engine::Normalized(normalTurn * vertex.normal);
        combined.vertices.push_back(vertex);
    }
    // Each part counts its vertices from 0, so after a first part of 4 vertices the next one's
    // index 0 becomes 4.
    for (const std::uint32_t index : part.indices) combined.indices.push_back(firstVertex + index);
}

}  // namespace

engine::Ref<engine::Mesh> MeshCombiner::CombineChildMeshObjects() {
    // Outside the editor nothing is touched and the caller gets none.
    if (!isInEditor) return nullptr;
    engine::MeshRenderer& renderer = *GetComponent<engine::MeshRenderer>();
    engine::Transform& transform = GetTransform();

    // At the origin, the children's world poses are their poses in the new mesh.
    const engine::Quat rotation = transform.Rotation();
    const engine::Vec3 position = transform.Position();
    transform.SetRotation({});
    transform.SetPosition({});
    _combined = std::make_unique<engine::Mesh>(GatherChildMeshes());
    renderer.SetSharedMesh(*_combined);
    transform.SetRotation(rotation);
    transform.SetPosition(position);

    // Comes after the gathering, and keeps the parts from being drawn along with their
    // combination.
    for (const engine::Ref<engine::Transform>& child : transform.Children()) child->Owner().SetActive(false);
    return *_combined;
}

engine::MeshData MeshCombiner::GatherChildMeshes() const {
    engine::MeshData combined;
    for (const engine::Ref<engine::MeshRenderer>& part : GetComponentsInChildren<engine::MeshRenderer>()) {
        // This object's own renderer may hold an earlier combination, which must not be baked in
        // again.
        if (&part->Owner() == &Owner() || !part->SharedMesh()) continue;
        Append(combined, part->SharedMesh()->Data(), part->GetTransform().LocalToWorld());
    }
    return combined;
}
