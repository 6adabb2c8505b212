/*
 * Hands meshes to the render queue, and spreads a model over a tree of scene objects.
 * ModelRenderer::Show() keeps the model's first piece for itself and gives each other piece a
 * child object, whose MeshRenderer points back through `_whole`. That link is read again on each
 * Submit(), so a change of shadow or silhouette on the whole reaches its pieces without another
 * Show().
 */
#include "engine/render/mesh_renderer.h"

#include "engine/assets/content_reader.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/model/model.h"
#include "engine/render/render_queue.h"
#include "engine/scene/scene_object.h"

namespace engine {

ENGINE_REGISTER(MeshRenderer);
ENGINE_REGISTER(ModelRenderer);

Bounds MeshRenderer::LocalBounds() const {
    return _mesh ? _mesh->LocalBounds() : Bounds();
}

Bounds MeshRenderer::WorldBounds() const {
    return LocalBounds().Transformed(GetTransform().LocalToWorld());
}

void MeshRenderer::Submit(RenderQueue& queue) {
    if (!_mesh) return;
    // A piece casts a shadow if both it and the whole do, but the whole's silhouette replaces its
    // own.
    const bool castsShadow = _castsShadow && (!_whole || _whole->_castsShadow);
    const Color silhouette = _whole ? _whole->_silhouette : _silhouette;
    queue.Add(_mesh->Data(), GetTransform().LocalToWorld(), *SharedMaterial(), {}, castsShadow, silhouette);
}

Material& MeshRenderer::DefaultMaterial() const {
    return _whole ? *_whole->SharedMaterial() : Material::Default();
}

void ModelRenderer::Show(Model& model) {
    // Inactive objects are searched too, since a piece may be inactive and would otherwise keep
    // the old model's mesh.
    for (const Ref<MeshRenderer>& each : GetComponentsInChildren<MeshRenderer>(Inactive::INCLUDE)) {
        if (each->_whole == this) each->_mesh = nullptr;
    }
    _model = model;
    _mesh = model.Pieces()[0].mesh.get();
    // Runs parallel to Pieces(), with this object at 0. A parent's index is lower than its
    // piece's, so the parent is already here.
    std::vector<SceneObject*> objects{&Owner()};
    for (const ModelPiece& piece : std::span(model.Pieces()).subspan(1)) {
        Transform& parent = objects[size_t(piece.parent)]->GetTransform();
        const Ref<Transform> existing = parent.Find(piece.name);
        SceneObject& object = existing ? existing->Owner() : SceneObject::Create(piece.name, parent);
        objects.push_back(&object);
        object.SetLayer(Owner().Layer());
        object.SetActive(piece.isActive);
        // The scale is 1 because scaling and mirroring are baked into the piece's mesh.
        object.GetTransform().SetLocalPose(piece.position, piece.rotation, Vec3(1));
        if (!piece.mesh) continue;

        Ref<MeshRenderer> renderer = object.GetComponent<MeshRenderer>();
        if (!renderer) renderer = object.AddComponent<MeshRenderer>();
        renderer->_mesh = piece.mesh.get();
        renderer->_whole = this;
        renderer->SetSharedMaterial(piece.material);
    }
}

Bounds ModelRenderer::LocalBounds() const {
    return _model ? _model->WholeMesh().LocalBounds() : MeshRenderer::LocalBounds();
}

Material& ModelRenderer::DefaultMaterial() const {
    return _model && _model->GetMaterial() ? *_model->GetMaterial() : Material::Default();
}

void ModelRenderer::ExpandContent(const ContentNode& node) {
    const ContentNode& model = node.IsScalar() ? node : node["model"] ? node["model"] : node["_model"];
    if (model) Show(*ContentReader().Read<Ref<Model>>(model));
}

void ModelRenderer::ReadContent(const ContentNode& node, ContentReader& reader) {
    if (!node.IsScalar()) reader.ReadFields(node, ViewOf(*this));
}

}  // namespace engine
