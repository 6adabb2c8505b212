#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/color.h"

namespace engine {

class ContentNode;
class ContentReader;
class Material;
class Mesh;
class Texture;
struct ModelPart;

/// How a model poses for its icon.
struct IconSettings {
    /// Degrees that the model is seen from above, is turned from facing the viewer, and leans in the picture.
    Vec3 view{25, 30, 0};
    /// 1 fills the picture; more crops.
    float zoom = 1;
    /// Moves the model in the picture, in picture widths.
    Vec2 shift;
    int size = 128;
    /// The rim round the figure, in pixels.
    float outline = 3.5f;
    Color outlineColor{0.16f, 0.14f, 0.25f};
};
BOOST_DESCRIBE_STRUCT(IconSettings, (), (view, zoom, shift, size, outline, outlineColor))

/// A rigid part of a model that can move by itself.
struct ModelPiece {
    std::string name;
    /// An index among the model's pieces, always lower than its own; -1 for the first, which is the model's fixed
    /// parts.
    int parent = -1;
    Vec3 position;
    Quat rotation;
    bool isActive = true;
    /// None for the renderer's own.
    Ref<Material> material;
    /// Null for a piece with no parts, which is only a point to attach things to.
    std::shared_ptr<Mesh> mesh;
};

/// A list of parts, checked when it is loaded and baked to one mesh for each piece when that is first wanted.
/// docs/content/models.md has the format.
class Model : public Asset {
public:
    Model();
    ~Model() override;

    const std::vector<ModelPiece>& Pieces() const { return _pieces; }
    /// All the active pieces at rest, as one mesh.
    Mesh& WholeMesh() const;
    /// None for the default.
    Ref<Material> GetMaterial() const { return _material; }
    const ModelPart& Root() const { return *_root; }

    const IconSettings& IconPose() const { return _iconPose; }
    Texture& Icon();

    void ReadContent(const ContentNode& node, ContentReader& reader);

private:
    std::unique_ptr<ModelPart> _root;
    std::vector<ModelPiece> _pieces;
    mutable std::shared_ptr<Mesh> _whole;
    Ref<Material> _material;
    IconSettings _iconPose;
    std::unique_ptr<Texture> _icon;

    BOOST_DESCRIBE_CLASS(Model, (), (), (), ())
};

}  // namespace engine
