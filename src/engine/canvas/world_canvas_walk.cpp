#include "engine/canvas/world_canvas_walk.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <span>
#include <tuple>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/display/screen.h"

namespace engine {
namespace {

/// The gap kept between a slid part and the edge, in units of the screen's canvases.
constexpr float EDGE_GAP = 8;
/// Nearer than this to the camera's plane, a point cannot be placed on the screen.
constexpr float LEAST_DEPTH = 1e-4f;
/// A part held at the edge fades out while its origin goes this share of its size farther.
constexpr float FADING_SHARE = 0.5f;

std::vector<Rect> partsShown;
std::vector<Rect> partsHeld;

bool IsDrawn(const CanvasEntry& entry) {
    const SceneObject& object = entry.rect->Owner();
    if (entry.context.placement.alpha <= 0) return false;
    for (int i = 1; i < object.ComponentCount(); ++i) {
        const auto* graphic = dynamic_cast<const Graphic*>(&object.ComponentAt(i));
        if (graphic && graphic->IsEnabled() && graphic->GetColor().a > 0) return true;
    }
    return false;
}

std::optional<Vec2> ToPixels(const Mat4& toClip, Vec2 point) {
    const Vec4 clip = toClip * Vec4(point, 0, 1);
    if (clip.w < LEAST_DEPTH) return std::nullopt;
    return (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(screen::Size());
}

/// Where a part's drawn elements lie on the screen, and where its origin does.
struct Footprint {
    Vec2 min{std::numeric_limits<float>::max()};
    Vec2 max{std::numeric_limits<float>::lowest()};
    Vec2 origin{0};
    bool isPlaced = true;
    bool isEmpty = true;
};

/// What an element covers of its rectangle, in its own space: a text only where its lines are.
Rect InkOf(const UiRect& rect) {
    const Ref<Text> text = rect.Owner().GetComponent<Text>();
    return text && text->IsEnabled() ? text->InkRect() : rect.LocalRect();
}

/// `isInkOnly` counts only where the texts' lines are, not their whole rectangles.
Footprint FootprintOf(const Canvas& part, std::span<const CanvasEntry> entries, bool isInkOnly = false) {
    Footprint footprint;
    for (const CanvasEntry& entry : entries) {
        if (entry.context.part != &part) continue;
        const Mat4 toClip = entry.context.placement.canvasToClip * entry.context.placement.toCanvas;
        if (entry.rect == &part.GetRect()) {
            const std::optional<Vec2> origin = ToPixels(toClip, Vec2(0));
            footprint.isPlaced = footprint.isPlaced && origin;
            if (origin) footprint.origin = *origin;
        }
        if (!IsDrawn(entry)) continue;
        const Rect rect = isInkOnly ? InkOf(*entry.rect) : entry.rect->LocalRect();
        for (const Vec2& corner : {rect.Min(), rect.Max(), Vec2(rect.x, rect.Max().y), Vec2(rect.Max().x, rect.y)}) {
            const std::optional<Vec2> pixel = ToPixels(toClip, corner);
            if (!pixel) {
                footprint.isPlaced = false;
                continue;
            }
            footprint.min = glm::min(footprint.min, *pixel);
            footprint.max = glm::max(footprint.max, *pixel);
            footprint.isEmpty = false;
        }
    }
    return footprint;
}

/// How far a span must move to lie within [low, high].
float SlideAlong(float min, float max, float low, float high) {
    if (max - min > high - low) return (low + high - min - max) / 2;
    return std::max(low - min, 0.0f) + std::min(high - max, 0.0f);
}

/// How much of a part still shows, held at the edge, as its origin goes farther out than the part's size.
float ShareShown(const Footprint& footprint, Vec2 low, Vec2 high) {
    const Vec2 size = footprint.max - footprint.min;
    const Vec2 farOut = glm::max(glm::max(low - size - footprint.origin, footprint.origin - high - size), Vec2(0));
    const Vec2 faded = farOut / glm::max(size * FADING_SHARE, Vec2(1));
    return std::clamp(1 - std::max(faded.x, faded.y), 0.0f, 1.0f);
}

/// The least move along one axis that takes a footprint `gap` clear of every rectangle, and leaves it within
/// [low, high] along that axis; zero when it is clear already, or when no such move is found.
Vec2 ClearOf(const Footprint& footprint, std::span<const Rect> keptClear, float gap, Vec2 low, Vec2 high) {
    const Rect drawn{footprint.min.x, footprint.min.y, footprint.max.x - footprint.min.x,
                     footprint.max.y - footprint.min.y};
    const auto isClear = [&](Vec2 move) {
        const Rect moved{drawn.x + move.x, drawn.y + move.y, drawn.width, drawn.height};
        return std::ranges::none_of(keptClear, [&](const Rect& rect) { return moved.Overlaps(rect); });
    };
    if (isClear(Vec2(0))) return Vec2(0);
    const auto fits = [&](float min, float max, float move, float lowest, float highest) {
        return min + move >= lowest && max + move <= highest;
    };
    std::optional<Vec2> best;
    const auto consider = [&](Vec2 move) {
        const bool inArea = move.x != 0 ? fits(drawn.x, drawn.Max().x, move.x, low.x, high.x)
                                        : fits(drawn.y, drawn.Max().y, move.y, low.y, high.y);
        if (inArea && isClear(move) && (!best || glm::length(move) < glm::length(*best))) best = move;
    };
    for (const Rect& rect : keptClear) {
        consider({rect.x - gap - drawn.Max().x, 0});
        consider({rect.Max().x + gap - drawn.x, 0});
        consider({0, rect.y - gap - drawn.Max().y});
        consider({0, rect.Max().y + gap - drawn.y});
    }
    return best.value_or(Vec2(0));
}

/// Moves the part's elements on the screen, depth and all, so that the safe area holds them clear of `keptClear`, and
/// fades them out once their origin is far away, so that what is out of sight leaves no crowd at the edge. Gives how
/// far they moved.
Vec2 KeepOnScreen(const Canvas& part, std::span<CanvasEntry> entries, std::span<const Rect> keptClear) {
    Footprint footprint = FootprintOf(part, entries);
    if (footprint.isEmpty || !footprint.isPlaced) return Vec2(0);
    const Rect area = screen::SafeArea();
    const float gap = EDGE_GAP * ScreenCanvasScale();
    const Vec2 low = area.Min() + gap, high = area.Max() - gap;
    const Vec2 intoArea{SlideAlong(footprint.min.x, footprint.max.x, low.x, high.x),
                        SlideAlong(footprint.min.y, footprint.max.y, low.y, high.y)};
    const float shown = intoArea == Vec2(0) ? 1 : ShareShown(footprint, low, high);
    footprint.min += intoArea;
    footprint.max += intoArea;
    const Vec2 slide = intoArea + ClearOf(footprint, keptClear, gap, low, high);
    if (slide == Vec2(0)) return slide;
    // A move in clip space scaled by w is the same move in pixels at every depth.
    Mat4 inClip(1);
    inClip[3] = Vec4(slide / Vec2(screen::Size()) * 2.0f, 0, 1);
    for (CanvasEntry& entry : entries) {
        if (entry.context.part != &part) continue;
        entry.context.placement.canvasToClip = inClip * entry.context.placement.canvasToClip;
        entry.context.placement.alpha *= shown;
    }
    return slide;
}

/// Where a part that gives way now lies, once it has been slid by `slide`.
std::optional<PartOnScreen> PlaceOf(const Canvas& part, std::span<const CanvasEntry> entries, const Camera& camera,
                                    Vec2 slide) {
    const Footprint footprint = FootprintOf(part, entries, true);
    if (footprint.isEmpty || !footprint.isPlaced) return std::nullopt;
    const Transform& eye = camera.GetTransform();
    return PartOnScreen{.part = &part,
                        .rect = {footprint.min.x, footprint.min.y, footprint.max.x - footprint.min.x,
                                 footprint.max.y - footprint.min.y},
                        .order = part.SortingOrder(),
                        .slid = glm::length(slide),
                        .depth = glm::dot(part.GetTransform().Position() - eye.Position(), eye.Forward())};
}

/// Walks the canvas onto the end of `entries`, and slides the parts that keep on screen. When `drawing` is given, where
/// the parts that give way now lie goes onto the end of its `givingWay`, and where the other parts that keep on screen
/// do onto the end of its `heldOnScreen`.
std::span<CanvasEntry> Walk(const Canvas& root, const Camera& camera, const Mat4& viewProjection,
                            std::span<const Rect> keptClear, std::vector<CanvasEntry>& entries,
                            WorldCanvasDrawing* drawing = nullptr) {
    const std::size_t first = entries.size();
    WalkCanvas(root, WalkPurpose::DRAWING, viewProjection * WorldCanvasToWorld(root, camera), entries);
    const std::span<CanvasEntry> walked(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end());
    std::vector<const Canvas*> slid;
    for (const CanvasEntry& entry : walked) {
        const Canvas* part = entry.context.part;
        if (!part || std::ranges::find(slid, part) != slid.end()) continue;
        if (!part->KeepsOnScreen() && !(drawing && part->GivesWay())) continue;
        const Vec2 slide = part->KeepsOnScreen() ? KeepOnScreen(*part, walked, keptClear) : Vec2(0);
        slid.push_back(part);
        if (!drawing) continue;
        const std::optional<PartOnScreen> place = PlaceOf(*part, walked, camera, slide);
        if (!place) continue;
        if (part->GivesWay()) {
            drawing->givingWay.push_back(*place);
        } else {
            drawing->heldOnScreen.push_back(place->rect);
        }
    }
    return walked;
}

}  // namespace

std::vector<Rect> KeptClearOnScreen() {
    std::vector<CanvasEntry> entries;
    for (const Canvas* canvas : Canvas::Roots()) {
        // Only the elements' own rectangles are read, which hold pixels on a screen canvas.
        if (!canvas->IsInWorld()) WalkCanvas(*canvas, WalkPurpose::DRAWING, Mat4(1), entries);
    }
    std::vector<Rect> rects;
    for (const CanvasEntry& entry : entries) {
        const Canvas* part = entry.context.part;
        if (part && part->IsKeptClear() && IsDrawn(entry)) rects.push_back(entry.rect->WorldRect());
    }
    return rects;
}

Mat4 WorldCanvasToWorld(const Canvas& canvas, const Camera& camera) {
    const Transform& transform = canvas.GetTransform();
    if (!canvas.FacesCamera()) return transform.LocalToWorld();
    return Compose(transform.Position(), camera.GetTransform().Rotation(), transform.WorldScale());
}

void WalkWorldCanvas(const Canvas& root, const Camera& camera, const Mat4& viewProjection,
                     WorldCanvasDrawing& drawing) {
    const std::span<CanvasEntry> walked =
        Walk(root, camera, viewProjection, drawing.keptClear, drawing.withScene, &drawing);
    const auto isOnTop = [](const CanvasEntry& entry) { return entry.context.part && entry.context.part->IsOnTop(); };
    const auto onTop = std::ranges::stable_partition(walked, std::not_fn(isOnTop));
    drawing.onTop.insert(drawing.onTop.end(), onTop.begin(), onTop.end());
    drawing.withScene.erase(drawing.withScene.end() - std::ranges::ssize(onTop), drawing.withScene.end());
}

std::vector<bool> PartsGivingWay(std::span<const PartOnScreen> parts, std::span<const Rect> controls) {
    std::vector<bool> givingWay;
    std::vector<Rect> standing;
    for (const PartOnScreen& each : parts) {
        const auto isUnder = [&](const Rect& other) { return each.rect.Overlaps(other); };
        const bool isGivingWay = std::ranges::any_of(controls, isUnder) || std::ranges::any_of(standing, isUnder);
        givingWay.push_back(isGivingWay);
        if (!isGivingWay) standing.push_back(each.rect);
    }
    return givingWay;
}

void GiveWay(WorldCanvasDrawing& drawing, std::span<const Rect> controls, float seconds) {
    std::vector<PartOnScreen>& parts = drawing.givingWay;
    std::ranges::stable_sort(parts, [](const PartOnScreen& a, const PartOnScreen& b) {
        return std::tuple(-a.order, a.slid, a.depth) < std::tuple(-b.order, b.slid, b.depth);
    });
    const std::vector<bool> givingWay = PartsGivingWay(parts, controls);
    const float step = seconds > 0 ? time::UnscaledDelta() / seconds : 1;
    partsShown.clear();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Canvas& part = *parts[i].part;
        const float share = part.ShareShownAfterGivingWay() + (givingWay[i] ? -step : step);
        part.SetShareShownAfterGivingWay(std::clamp(share, 0.0f, 1.0f));
        if (part.ShareShownAfterGivingWay() > 0) partsShown.push_back(parts[i].rect);
    }
    for (std::vector<CanvasEntry>* entries : {&drawing.withScene, &drawing.onTop}) {
        for (CanvasEntry& entry : *entries) {
            const Canvas* part = entry.context.part;
            if (part && part->GivesWay()) entry.context.placement.alpha *= part->ShareShownAfterGivingWay();
        }
    }
    parts.clear();
    partsHeld.swap(drawing.heldOnScreen);
    drawing.heldOnScreen.clear();
}

std::span<const Rect> PartsShownAfterGivingWay() {
    return partsShown;
}

std::span<const Rect> PartsHeldOnScreen() {
    return partsHeld;
}

std::optional<Rect> DrawnScreenRect(const Canvas& part, const Camera& camera) {
    const Ref<Canvas> root = part.GetRect().RootCanvas();
    if (!root || !root->IsInWorld()) return std::nullopt;
    std::vector<CanvasEntry> entries;
    Walk(*root, camera, camera.Projection() * camera.View(), KeptClearOnScreen(), entries);
    const Footprint footprint = FootprintOf(part, entries);
    if (footprint.isEmpty || !footprint.isPlaced) return std::nullopt;
    return Rect{footprint.min.x, footprint.min.y, footprint.max.x - footprint.min.x, footprint.max.y - footprint.min.y};
}

}  // namespace engine
