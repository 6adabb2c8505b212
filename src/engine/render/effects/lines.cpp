/*
 * Builds camera-facing strips from lists of world points. Each subclass computes its path in
 * WorldPoints, and the shared Submit and WorldBounds ask for it afresh on every call, so nothing
 * needs refreshing when an object moves. Only the trail carries state from frame to frame:
 * OnLateFrame lays and expires its marks, whether or not the trail is drawn.
 */
#include "engine/render/effects/lines.h"

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/texture.h"
#include "engine/render/effects/keys.h"
#include "engine/render/render_queue.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr float TRAIL_SPACING = 0.1f;
/// A longer move in one frame is a jump to another place, which leaves no streak.
constexpr float TRAIL_BREAK_DISTANCE = 25;

constexpr int ROPE_SEGMENTS = 24;
constexpr float SAG_PER_AMPLITUDE = 0.1f;
constexpr float SWAY_PER_SAG = 0.45f;
constexpr float WAVES_PER_FREQUENCY = 0.0125f;
constexpr float WAVE_RADIANS_PER_SECOND = 18;

Material& MakeMaterial(const char* name, const MaterialSettings& surface) {
    Material& material = *new Material;
    static_cast<MaterialSettings&>(material) = surface;
    material.SetName(name);
    return material;
}

}  // namespace

ENGINE_REGISTER(LineRenderer);
ENGINE_REGISTER(TrailRenderer);
ENGINE_REGISTER(RopeRenderer);

Bounds RibbonRenderer::WorldBounds() const {
    const std::vector<Vec3> points = WorldPoints();
    Bounds bounds{points.empty() ? GetTransform().Position() : points[0]};
    for (const Vec3& point : points) bounds.Encapsulate(point);
    bounds.extents += _width / 2;
    return bounds;
}

void RibbonRenderer::Submit(RenderQueue& queue) {
    const std::vector<Vec3> points = WorldPoints();
    // One point makes no strip, and would make the division for `along` one by zero.
    if (points.size() < 2) return;
    std::vector<RibbonPoint> ribbon;
    for (const Vec3& point : points) {
        // The ribbon's size is the index of the point being added. Widths and colours are thus
        // spread by point count, not by distance: five points sit at 0, 0.25, 0.5, 0.75 and 1
        // however far apart they are.
        const float along = float(ribbon.size()) / float(points.size() - 1);
        ribbon.push_back({point, _width * SampleKeys(_widths, along), SampleKeys(_colors, along)});
    }
    MeshData& mesh = queue.Scratch();
    AddRibbon(mesh, ribbon, queue.View().position);
    queue.AddScratch(mesh, *SharedMaterial());
}

Material& RibbonRenderer::DefaultMaterial() const {
    static Material& material = MakeMaterial("Line", {.blend = Blend::ALPHA, .lit = false, .twoSided = true});
    return material;
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
    std::vector<Vec3> points = _points;
    if (_local) {
        for (Vec3& point : points) point = GetTransform().TransformPoint(point);
    }
    return points;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Clear();
}

void TrailRenderer::OnLateFrame() {
    const Vec3 position = GetTransform().Position();
    while (!_marks.empty() && _marks.back().time < time::SinceStart() - _seconds) _marks.pop_back();
    // An empty trail counts as having moved just far enough, so its first mark is laid at once.
    const float moved = _marks.empty() ? TRAIL_SPACING : glm::distance(position, _marks.front().position);
    if (moved > TRAIL_BREAK_DISTANCE) Clear();
    // `moved` still holds the distance from before Clear, so a jump of 30 empties the trail and
    // then lays its first mark at the new place.
    if (moved >= TRAIL_SPACING) _marks.push_front({position, time::SinceStart()});
}

std::vector<Vec3> TrailRenderer::WorldPoints() const {
    std::vector<Vec3> points;
    for (const Mark& mark : _marks) points.push_back(mark.position);
    return points;
}

std::vector<Vec3> RopeRenderer::WorldPoints() const {
    const Vec3 from = (_from ? *_from : GetTransform()).Position();
    const Vec3 to = (_to ? *_to : GetTransform()).Position();
    // An amplitude of 4 hangs 0.4 deep, but between ends 0.5 apart the cap makes it 0.25.
    const float sag = std::min(_sagAmplitude * SAG_PER_AMPLITUDE, glm::distance(from, to) / 2);
    const Vec3 side = Normalized(glm::cross(UP, to - from));
    const float waves = _swayFrequency * WAVES_PER_FREQUENCY;
    // Wrapped to one turn before it narrows to float, so the waves stay smooth however long the
    // program has run.
    const float phase = float(std::fmod(time::SinceStart() * WAVE_RADIANS_PER_SECOND, 2 * std::numbers::pi));

    std::vector<Vec3> points;
    for (int i = 0; i <= ROPE_SEGMENTS; ++i) {
        const float t = float(i) / ROPE_SEGMENTS;
        const float sway = std::sin(t * waves * 2 * PI - phase) * SWAY_PER_SAG * Clamp01(waves);
        // The factor 4t(1 - t) is 0 at both ends and 1 in the middle, which pins the ends while
        // sag and sway grow between them. At t = 0.25 it is 0.75, so a sag of 0.4 hangs 0.3 there.
        points.push_back(Lerp(from, to, t) + (side * sway - UP) * (sag * 4 * t * (1 - t)));
    }
    return points;
}

Material& RopeRenderer::DefaultMaterial() const {
    static Material& material = MakeMaterial("Rope", {.twoSided = true});
    return material;
}

}  // namespace engine
