#include "engine/canvas/paint/draw_list.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace engine::paint {
namespace {

/// A hard mask edge still fades over this many canvas units.
constexpr float HARD_EDGE = 0.01f;
/// Polygons this near, as a share of half the screen, count as one run: the glyphs of a text, say.
constexpr float RUN_GAP = 0.05f;
constexpr float FAR_AWAY = std::numeric_limits<float>::max();

glm::u8vec4 Premultiplied(glm::vec4 color, float alpha) {
    color = glm::clamp(color, 0.0f, 1.0f);
    return glm::u8vec4(glm::vec4(glm::vec3(color), 1) * (color.a * alpha * 255) + 0.5f);
}

/// How far inside each edge of the clip box a point lies; 1 or more is fully visible.
glm::vec4 ClipDistances(glm::vec2 point, const std::optional<ClipBox>& clip) {
    if (!clip) return glm::vec4(1);
    const glm::vec2 fade = glm::max(clip->softness, HARD_EDGE);
    return {(point - clip->min) / fade, (clip->max - point) / fade};
}

bool HaveSamePaint(const DrawList::Batch& a, const DrawList::Batch& b) {
    return a.paint == b.paint && a.texture == b.texture;
}

bool Overlap(glm::vec2 minA, glm::vec2 maxA, glm::vec2 minB, glm::vec2 maxB) {
    return minA.x < maxB.x && minB.x < maxA.x && minA.y < maxB.y && minB.y < maxA.y;
}

}  // namespace

glm::mat4 PixelsToClip(glm::vec2 screenSize) {
    return {{2 / screenSize.x, 0, 0, 0}, {0, 2 / screenSize.y, 0, 0}, {0, 0, 0, 0}, {-1, -1, 0, 1}};
}

void DrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _runs.clear();
    _batchedIndices.clear();
    _batches.clear();
}

void DrawList::Add(Paint paint, const Placement& placement, std::span<const Corner> corners, const Surface& surface,
                   const Texture* texture) {
    if (corners.size() < 3) return;
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    const glm::u8vec4 outlineColor = Premultiplied(surface.outlineColor, placement.alpha);
    const glm::u8vec4 lipColor = Premultiplied(surface.lipColor, placement.alpha);
    glm::vec2 min(FAR_AWAY), max(-FAR_AWAY);
    glm::vec4 deepestInClip(-FAR_AWAY);
    for (const Corner& corner : corners) {
        const glm::vec4 inCanvas = placement.toCanvas * glm::vec4(corner.position, 0, 1);
        const glm::vec4 position = placement.canvasToClip * inCanvas;
        const glm::vec4 clipDistances = ClipDistances(inCanvas, placement.clip);
        _vertices.push_back({position, clipDistances, surface.shape, surface.halfSize, corner.uv,
                             Premultiplied(corner.color, placement.alpha), outlineColor, lipColor});
        deepestInClip = glm::max(deepestInClip, clipDistances);
        // A corner behind the camera has no place on the screen, so the polygon may reach anywhere.
        const bool isAhead = position.w > 0;
        min = glm::min(min, isAhead ? glm::vec2(position) / position.w : glm::vec2(-1));
        max = glm::max(max, isAhead ? glm::vec2(position) / position.w : glm::vec2(1));
    }

    const bool isMasked = glm::any(glm::lessThanEqual(deepestInClip, glm::vec4(0)));
    if (isMasked || !Overlap(min, max, glm::vec2(-1), glm::vec2(1))) {
        _vertices.resize(first);
        return;
    }
    ExtendRuns({{paint, texture, _indices.size(), 3 * (corners.size() - 2)}, min, max});
    for (std::uint32_t i = 2; i < corners.size(); ++i)
        _indices.insert(_indices.end(), {first, first + i - 1, first + i});
}

void DrawList::ExtendRuns(const Run& polygon) {
    Run* last = _runs.empty() ? nullptr : &_runs.back();
    if (!last || !HaveSamePaint(last->batch, polygon.batch) ||
        !Overlap(last->min - RUN_GAP, last->max + RUN_GAP, polygon.min, polygon.max)) {
        _runs.push_back(polygon);
        return;
    }
    last->batch.indexCount += polygon.batch.indexCount;
    last->min = glm::min(last->min, polygon.min);
    last->max = glm::max(last->max, polygon.max);
}

/// A run goes one level above whatever it covers that has another paint. Runs of one level can be grouped by paint.
void DrawList::AssignDepths() {
    for (auto run = _runs.begin(); run != _runs.end(); ++run) {
        for (auto below = _runs.begin(); below != run; ++below) {
            if (!Overlap(run->min, run->max, below->min, below->max)) continue;
            run->depth = std::max(run->depth, below->depth + (HaveSamePaint(run->batch, below->batch) ? 0 : 1));
        }
    }
}

void DrawList::Finish() {
    AssignDepths();
    std::ranges::stable_sort(_runs, {}, [](const Run& run) {
        return std::tuple(run.depth, run.batch.paint, reinterpret_cast<std::uintptr_t>(run.batch.texture));
    });
    for (const Run& run : _runs) {
        if (_batches.empty() || !HaveSamePaint(_batches.back(), run.batch)) {
            _batches.push_back({run.batch.paint, run.batch.texture, _batchedIndices.size(), 0});
        }
        const auto indices = std::span(_indices).subspan(run.batch.firstIndex, run.batch.indexCount);
        _batchedIndices.insert(_batchedIndices.end(), indices.begin(), indices.end());
        _batches.back().indexCount += indices.size();
    }
}

}  // namespace engine::paint
