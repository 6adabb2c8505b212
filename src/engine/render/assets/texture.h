#pragma once

#include <memory>
#include <optional>

#include "engine/render/assets/graphics_asset.h"
#include "engine/render/display/picture.h"

namespace engine {

class Model;
namespace gl {
class TextureObject;
}

/// The white figures that the engine can draw by itself, for particles and lines. The last three repeat along u.
enum class Pattern { SOFT, DISC, RING, STAR, SQUARE, STREAK, DASH, CHEVRON };
BOOST_DESCRIBE_ENUM(Pattern, SOFT, DISC, RING, STAR, SQUARE, STREAK, DASH, CHEVRON)

/// A picture for the graphics device: given pixels, a pattern, or an icon rendered from a model.
/// docs/content/models.md has the forms.
class Texture : public GraphicsAsset {
public:
    Texture() = default;
    explicit Texture(Picture picture) : _picture(std::move(picture)) {}
    explicit Texture(Pattern pattern) : _pattern(pattern) {}
    /// An icon, posed as the model's `icon` settings say.
    explicit Texture(Model& model);

    /// Null unless the bytes are those of a PNG or JPEG file.
    static std::unique_ptr<Texture> Decode(std::string_view bytes);
    /// The one texture of that pattern.
    static Texture& Of(Pattern pattern);

    glm::ivec2 Size() const;
    int Width() const { return Size().x; }
    int Height() const { return Size().y; }
    std::string_view FormatName() const { return "RGBA32"; }
    std::int64_t MemorySize() const override { return std::int64_t(Width()) * Height() * 4; }

    /// Empty for an icon, which only the graphics device can draw.
    const Picture& Pixels() const;
    Ref<Model> IconModel() const { return _icon; }
    bool Repeats() const { return _pattern >= Pattern::STREAK; }

    /// The copy on the graphics device, which the renderer keeps here.
    mutable std::shared_ptr<gl::TextureObject> uploaded;

private:
    Ref<Model> _icon;
    std::optional<Pattern> _pattern;
    mutable Picture _picture;

    BOOST_DESCRIBE_CLASS(Texture, (), (), (), (_icon, _pattern))
};

}  // namespace engine
