#pragma once

#include <map>
#include <memory>

#include "engine/math/color.h"
#include "engine/render/assets/graphics_asset.h"

namespace engine {

class Texture;

enum class Blend { SOLID, ALPHA, ADD };
BOOST_DESCRIBE_ENUM(Blend, SOLID, ALPHA, ADD)

/// How triangles are drawn, as plain data.
struct MaterialSettings {
    /// Transparent things have this queue unless told otherwise, and solid ones 0.
    static constexpr int TRANSPARENT_QUEUE = 3000;
    /// The named colour that stands in for `color` where the sun does not reach.
    static constexpr const char* SHADE_COLOR = "_ColorDim";

    int Queue() const { return queue.value_or(blend == Blend::SOLID ? 0 : TRANSPARENT_QUEUE); }

    Color color;
    std::map<std::string, Color, std::less<>> colors;
    /// The colour goes only on the parts that the model marks with `tint`.
    bool markedPartsOnly = false;
    Ref<Texture> texture;
    Vec2 textureScale{1};
    Vec2 textureOffset;
    /// Added to the offset each second.
    Vec2 scroll;
    Blend blend = Blend::SOLID;
    bool lit = true;
    bool twoSided = false;
    /// Drawn through whatever stands in front. Needs a blend other than SOLID.
    bool onTop = false;
    /// Lower queues are drawn first.
    std::optional<int> queue;
};
BOOST_DESCRIBE_STRUCT(MaterialSettings, (),
                      (color, colors, markedPartsOnly, texture, textureScale, textureOffset, scroll, blend, lit,
                       twoSided, onTop, queue))

/// A named way of drawing, from which code can make materials.
class Shader : public GraphicsAsset, public MaterialSettings {
public:
    static Shader& Lit();
    static Shader& Unlit();

    std::int64_t MemorySize() const override { return sizeof(Shader); }

    BOOST_DESCRIBE_CLASS(Shader, (MaterialSettings), (), (), ())
};

/// Settings that renderers share. Its fields may be changed at any time.
class Material : public GraphicsAsset, public MaterialSettings {
public:
    Material() = default;
    explicit Material(Shader& shader);

    /// Lit and white: what a renderer has when it is given none.
    static Material& Default();

    std::unique_ptr<Material> Clone() const;
    const Shader& GetShader() const;
    int PassCount() const { return 1; }
    std::int64_t MemorySize() const override { return sizeof(Material); }

private:
    Ref<Shader> _shader;

    BOOST_DESCRIBE_CLASS(Material, (MaterialSettings), (), (), ())
};

}  // namespace engine
