#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/model/shapes.h"

namespace engine {

class ContentNode;
class Material;
class Model;

/// A placing inside a model. A negative scale mirrors.
struct PartPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1};
};

/// How far each copy of a part may stray at random.
struct PartJitter {
    Vec3 at;
    Vec3 rot;
    float scale = 0;
};
BOOST_DESCRIBE_STRUCT(PartJitter, (), (at, rot, scale))

/// The looks that a part sets for itself and for the parts inside it.
struct PartFinish {
    /// One for each copy, in turn.
    std::vector<Color> colors;
    std::optional<Color> top;
    std::optional<float> vary, mottle, glow, shine;
    std::optional<bool> tint, shadow;
    std::vector<std::pair<Color, Color>> recolor;
};

/// One entry of a model's part list, as it was read: a shape, a group of parts, or another model.
struct ModelPart {
    /// `file` is the name of the content file. Throws ContentError.
    static ModelPart Read(const ContentNode& node, std::string_view file);

    /// Only for a part that has `makeShape`.
    const shapes::Shape& GetShape() const;

    std::function<shapes::Shape()> makeShape;
    bool isFaceted = false;
    std::vector<ModelPart> parts;
    /// Each copy is one of `parts` at random, instead of all of them.
    bool picksOne = false;
    Ref<Model> model;

    PartPose pose;
    PartJitter jitter;
    /// The part is made once for every choice of one pose from each list. The first list is outermost.
    std::vector<std::vector<PartPose>> copies;
    std::uint32_t seed = 0;
    PartFinish finish;
    /// Left out of the mirror image of what it is inside.
    bool once = false;

    /// Not empty for a part that starts a piece.
    std::string piece;
    bool isActive = true;
    Ref<Material> material;
    /// The pieces inside are baked into the one outside.
    bool merges = false;

    // Of the part and all that is inside it.
    double shapeCount = 0;
    bool hasPieces = false;

    mutable std::optional<shapes::Shape> madeShape;
};

/// Reads the keys that give a part its shape, if it has one.
void ReadPartShape(const ContentNode& node, ModelPart& part);
/// Reads the keys that make copies of a part.
void ReadPartCopies(const ContentNode& node, ModelPart& part);

}  // namespace engine
