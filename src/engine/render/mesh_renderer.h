#pragma once

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

class ContentNode;
class ContentReader;
class Mesh;
class Model;

/// Draws one mesh at its object's pose.
class MeshRenderer : public Renderer {
public:
    /// May be none.
    Ref<Mesh> SharedMesh() const { return _mesh; }
    void SetSharedMesh(Ref<Mesh> mesh) { _mesh = mesh; }
    void SetCastsShadow(bool casts) { _castsShadow = casts; }
    /// The colour in which its shape shows through whatever solid thing stands in front of it; clear, as it starts,
    /// for none. A piece of a model follows the whole.
    Color Silhouette() const { return _silhouette; }
    void SetSilhouette(Color color) { _silhouette = color; }

    /// The box round what it shows, in its object's space.
    virtual Bounds LocalBounds() const;
    Bounds WorldBounds() const override;
    void Submit(RenderQueue& queue) override;

protected:
    Material& DefaultMaterial() const override;

private:
    friend class ModelRenderer;

    Ref<Mesh> _mesh;
    bool _castsShadow = true;
    Color _silhouette = colors::CLEAR;
    /// For a piece of a model, the renderer whose material and shadow setting it follows.
    Ref<MeshRenderer> _whole;

    BOOST_DESCRIBE_CLASS(MeshRenderer, (Renderer), (), (), (_mesh, _castsShadow, _silhouette, _whole))
};

/// Shows a model: it draws the model's fixed parts itself, and gives each named piece a child object with a
/// MeshRenderer. Its bounds are those of the whole model at rest.
class ModelRenderer : public MeshRenderer {
public:
    /// Makes the pieces' objects. Those of a model shown before are reused where the names match, and emptied where
    /// not.
    void Show(Model& model);
    Bounds LocalBounds() const override;

    void ExpandContent(const ContentNode& node);
    void ReadContent(const ContentNode& node, ContentReader& reader);

private:
    Material& DefaultMaterial() const override;

    Ref<Model> _model;

    BOOST_DESCRIBE_CLASS(ModelRenderer, (MeshRenderer), (), (), (_model))
};

}  // namespace engine
