#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

namespace engine {
class Texture;
}

namespace engine::paint {

/// The four small shaders that draw everything on a canvas.
enum class Paint {
    FLAT,    ///< Vertex colours alone.
    PANEL,   ///< A rounded box with an outline and a lip.
    FIELD,   ///< A glyph or symbol from the distance atlas.
    PICTURE  ///< A texture.
};

/// A box outside which nothing is drawn, in the space of the outermost canvas.
struct ClipBox {
    glm::vec2 min, max;
    glm::vec2 softness{0, 0};

    bool Contains(glm::vec2 point) const {
        return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
    }
};

/// Where an element's own space lies and what its ancestors do to it.
struct Placement {
    glm::mat4 toCanvas{1};
    glm::mat4 canvasToClip{1};
    std::optional<ClipBox> clip;
    float alpha = 1;
};

/// From screen pixels, counted from the bottom left, to clip space.
glm::mat4 PixelsToClip(glm::vec2 screenSize);

/// A corner of a polygon in its element's space.
struct Corner {
    glm::vec2 position;
    glm::vec2 uv;  ///< Texture coordinates; for PANEL, the offset from the box's centre.
    glm::vec4 color{1};
};

/// What is the same over a whole polygon.
struct Surface {
    /// PANEL: corner radius, outline width, lip height, edge softness. FIELD: x is the growth in texels.
    glm::vec4 shape{0};
    glm::vec2 halfSize{0, 0};
    glm::vec4 outlineColor{0};
    glm::vec4 lipColor{0};
};

/// The triangles of one pass, merged into as few batches as their overlaps allow.
class DrawList {
public:
    /// Colours are multiplied by their alpha.
    struct Vertex {
        glm::vec4 position;
        glm::vec4 clipDistances;
        glm::vec4 shape;
        glm::vec2 halfSize;
        glm::vec2 uv;
        glm::u8vec4 color, outlineColor, lipColor;
    };

    struct Batch {
        Paint paint;
        const Texture* texture;
        std::size_t firstIndex, indexCount;
    };

    void Clear();
    /// Adds a polygon as a fan about its first corner, unless it is out of sight.
    void Add(Paint paint, const Placement& placement, std::span<const Corner> corners, const Surface& surface = {},
             const Texture* texture = nullptr);
    /// Makes the batches. The picture is the same as if each polygon were drawn in the order it was added.
    void Finish();

    std::span<const Vertex> Vertices() const { return _vertices; }
    std::span<const std::uint32_t> Indices() const { return _batchedIndices; }
    std::span<const Batch> Batches() const { return _batches; }

private:
    /// Polygons added one after another with the same paint, near each other on the screen.
    struct Run {
        Batch batch;
        glm::vec2 min, max;
        int depth = 0;
    };

    void ExtendRuns(const Run& polygon);
    void AssignDepths();

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Run> _runs;
    std::vector<std::uint32_t> _batchedIndices;
    std::vector<Batch> _batches;
};

}  // namespace engine::paint
