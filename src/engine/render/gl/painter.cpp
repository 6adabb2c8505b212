#include "engine/render/gl/painter.h"

#include <map>

#include "engine/core/lasting.h"
#include "engine/core/time.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/texture.h"
#include "engine/render/frustum.h"
#include "engine/render/gl/shaders.h"

namespace engine::gl {
namespace {

constexpr int SHADOW_MAP_UNIT = 1;
/// Shadows fade out over this last share of their distance.
constexpr float SHADOW_FADE_SHARE = 0.15f;
/// A coarser copy of a caster is used where it strays from the surface by no more than this many shadow texels: the
/// filtered look-up blends each texel's edge into the next, so that a shadow shows no difference.
constexpr float CASTER_STRAY_TEXELS = 1.5f;
/// Against a surface shadowing itself: how far, in texels, it looks its shadow up from above itself.
constexpr float SHADOW_NORMAL_OFFSET = 1.1f;
/// Anything with a smaller radius, in pixels or shadow texels, is not worth drawing.
constexpr float SMALLEST_SEEN = 0.6f;
constexpr float SMALLEST_CASTER = 1.5f;
/// Triangles shorter than this many pixels take their shadow at their corners. Small triangles are most of a frame's
/// cost, and a look-up at each pixel would show nothing more on them.
constexpr float FINE_GRAIN_PIXELS = 26;
constexpr float OUTLINE_REFERENCE_HEIGHT = 960;
/// How far in front of a thing, in world units, something must stand to show its silhouette: a foot sunk into the
/// floor or a hand through a wall shows none.
constexpr float SILHOUETTE_STAND_OFF = 0.3f;
/// A software rasteriser starts on what has been sent while the rest is still being prepared, so the solid pass is
/// sent in pieces of about this many triangles.
constexpr int TRIANGLES_PER_FLUSH = 6000;
/// A millisecond or two of making shadow casters' coarser copies.
constexpr int CASTER_TRIANGLES_MADE_PER_FRAME = 1500;

const Program& ProgramFor(const char* name, const char* vertex, const char* fragment, const std::string& defines = "") {
    auto& programs = Lasting<std::map<std::string, Program>>();
    const auto found = programs.find(name + defines);
    if (found != programs.end()) return found->second;
    return programs.try_emplace(name + defines, name, std::string(shaders::INPUTS) + vertex, fragment, defines)
        .first->second;
}

void Switch(GLenum capability, bool isOn) {
    isOn ? glEnable(capability) : glDisable(capability);
}

Vec3 Rgb(Color color) {
    return color.ToVec4();
}

/// The slope and offset of a line that goes from 0 at `start` to 1 at `end`.
Vec2 Ramp(float start, float end) {
    return Vec2(1, -start) / (end - start);
}

/// Calls `draw` for each run of items that have the same key.
template <class Key, class Draw>
void ForEachRun(std::span<const RenderItem* const> items, Key key, Draw draw) {
    while (!items.empty()) {
        const auto first = key(*items[0]);
        const auto end = std::ranges::find_if(items, [&](const RenderItem* item) { return key(*item) != first; });
        const size_t count = size_t(end - items.begin());
        draw(items.first(count));
        items = items.subspan(count);
    }
}

template <class Key>
void SortBy(std::vector<const RenderItem*>& items, Key key) {
    std::vector<std::pair<decltype(key(*items[0])), const RenderItem*>> keyed;
    keyed.reserve(items.size());
    for (const RenderItem* item : items) keyed.emplace_back(key(*item), item);
    std::ranges::sort(keyed);  // Items lie in one array, so ties keep the queue's order.
    for (size_t i = 0; i < items.size(); ++i) items[i] = keyed[i].second;
}

}  // namespace

int Painter::Paint(const RenderQueue& queue, const Atmosphere& atmosphere, GLuint framebuffer,
                   const std::function<void()>& betweenPasses) {
    _view = queue.View();
    _atmosphere = atmosphere;
    const Items visible = Visible(queue);
    Items solid, outlines, transparent, silhouettes;
    int triangles = 0;
    for (const RenderItem* item : visible) {
        (item->outline > 0 ? outlines : item->surface->blend == Blend::SOLID ? solid : transparent).push_back(item);
        if (item->silhouette.a > 0) silhouettes.push_back(item);
        triangles += int(item->section->indexCount / 3);
        // Making an icon disturbs the state, so textures are made before any is set.
        if (item->surface->texture) TextureId(*item->surface->texture);
    }

    SetSolidState();
    if (atmosphere.lighting.shadows && !solid.empty()) {
        DrawShadows(queue, solid);
    } else {
        _atmosphere.lighting.shadows = false;
    }
    // Gathering draws nothing, so it goes where it covers a wait for a software rasteriser, which finishes all that
    // it was sent: without shadows, the wait to show the frame before; with them, the wait that the shadow map's
    // first look-up makes for the clear.
    const bool hasShadows = _atmosphere.lighting.shadows;
    std::vector<SolidRun> solidRuns;
    if (!hasShadows) solidRuns = GatherSolid(solid);
    if (betweenPasses) {
        glFlush();
        betweenPasses();
        // What it drew may have left any state, and any texture on the shadow map's unit.
        SetSolidState();
        if (hasShadows) BindShadowMap();
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, _view.pixels.x, _view.pixels.y);
    if (const auto& color = atmosphere.clearColor) {
        glClearColor(color->r, color->g, color->b, color->a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // Sent at once, so that it is done by the time the gathering is.
        if (hasShadows) glFlush();
    }
    if (hasShadows) solidRuns = GatherSolid(solid);
    DrawSolid(solidRuns, std::move(silhouettes));
    DrawOutlines(outlines);
    DrawTransparent(std::move(transparent));
    return triangles;
}

void Painter::SetSolidState() {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
}

Painter::Items Painter::Visible(const RenderQueue& queue) const {
    const Frustum frustum(_view.projection * _view.view);
    const bool hasPerspective = _view.projection[3][3] == 0;
    Items visible;
    for (const RenderItem& item : queue.Items()) {
        const Bounds& box = item.bounds;
        if (!frustum.Touches(box)) continue;
        if (_atmosphere.fog.IsOn() && NearestDepth(box) > _atmosphere.fog.end) continue;
        if (hasPerspective && glm::length(box.extents) < SMALLEST_SEEN * _view.PixelSizeAt(box.center)) continue;
        visible.push_back(&item);
    }
    return visible;
}

void Painter::DrawShadows(const RenderQueue& queue, const Items& visible) {
    float floor = INFINITY;
    for (const RenderItem* item : visible) floor = std::min(floor, item->bounds.Min().y);
    _shadowMap.Aim(_view, _atmosphere.sunDirection, _atmosphere.lighting.shadowDistance, floor,
                   _atmosphere.shadowAnchor, _atmosphere.shadowMapSize);

    // A caster matters only if the box that its shadow sweeps on the way to the floor is in view.
    const Frustum sunView(_shadowMap.ViewProjection()), cameraView(_view.projection * _view.view);
    const Vec3 drift = _atmosphere.sunDirection / std::max(-_atmosphere.sunDirection.y, 0.1f);
    // Coarser copies are made as they are first wanted, a few each frame, so that a crowd of new things does not hold
    // up one frame.
    Items coarse, fine;
    int triangleBudget = CASTER_TRIANGLES_MADE_PER_FRAME;
    for (const RenderItem& item : queue.Items()) {
        const Bounds& box = item.bounds;
        if (!item.castsShadow || glm::length(box.extents) < SMALLEST_CASTER * _shadowMap.TexelSize()) continue;
        const Vec3 halfSweep = drift * std::max(box.Max().y - floor, 0.f) / 2.f;
        if (!sunView.Touches(box) || !cameraView.Touches({box.center + halfSweep, box.extents + glm::abs(halfSweep)})) {
            continue;
        }
        const float stray = MeshSection::CASTER_TOLERANCE * glm::length(Vec3(item.matrix[0]));
        const MeshData& mesh = *item.mesh;
        const bool wantsCoarse = stray <= CASTER_STRAY_TEXELS * _shadowMap.TexelSize();
        if (wantsCoarse && !mesh.hasCasters && triangleBudget > 0) triangleBudget -= mesh.MakeCasters();
        (wantsCoarse && mesh.hasCasters ? coarse : fine).push_back(&item);
    }

    glActiveTexture(GL_TEXTURE0 + SHADOW_MAP_UNIT);
    _shadowMap.Begin();
    const Program& program = ProgramFor("depth", shaders::DEPTH_VERTEX, shaders::DEPTH_FRAGMENT);
    program.Use();
    program.Set("uViewProjection", _shadowMap.ViewProjection());
    glEnable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2);
    _batcher.DrawAnyOrder(coarse, true);
    _batcher.DrawAnyOrder(fine);
    glDisable(GL_POLYGON_OFFSET_FILL);
    BindShadowMap();
}

void Painter::BindShadowMap() const {
    glActiveTexture(GL_TEXTURE0 + SHADOW_MAP_UNIT);
    glBindTexture(GL_TEXTURE_2D, _shadowMap.Texture());
    glActiveTexture(GL_TEXTURE0);
}

Painter::Shadows Painter::ShadowsOn(const RenderItem& item) const {
    if (!item.surface->lit || !_atmosphere.lighting.shadows) return Shadows::NONE;
    if (NearestDepth(item.bounds) > _atmosphere.lighting.shadowDistance) return Shadows::AT_VERTICES;
    const float grain = item.section->grain * glm::length(Vec3(item.matrix[0]));
    return grain < FINE_GRAIN_PIXELS * _view.PixelSizeAt(item.bounds.center) ? Shadows::AT_VERTICES
                                                                             : Shadows::AT_PIXELS;
}

float Painter::NearestDepth(const Bounds& box) const {
    return _view.DepthOf(box.center) - glm::dot(glm::abs(_view.Forward()), box.extents);
}

std::vector<Painter::SolidRun> Painter::GatherSolid(Items& items) {
    // What looks up its shadow at its corners goes after the rest: a software rasteriser works out vertices as they
    // are sent, so it must finish the shadow map first, and the rest gives it time to. Among the rest, the ground
    // casts no shadow and lies behind everything, so it goes last, where the depth test spares most of it. What has a
    // silhouette goes after all of them, since its silhouette needs to know all that stands in front of it.
    std::vector<const MaterialSettings*> surfaces;
    const auto hasSilhouette = [](const RenderItem& item) { return item.silhouette.a > 0; };
    SortBy(items, [&](const RenderItem& item) {
        const size_t surface = size_t(std::ranges::find(surfaces, item.surface) - surfaces.begin());
        if (surface == surfaces.size()) surfaces.push_back(item.surface);
        const bool isDefault = item.surface == &Material::Default();
        const Shadows shadows = ShadowsOn(item);
        return std::tuple(item.surface->Queue(), hasSilhouette(item), shadows == Shadows::AT_VERTICES, isDefault,
                          surface, int(shadows), !item.section->castsShadow, _view.DepthOf(item.bounds.center));
    });
    const auto state = [&](const RenderItem& item) {
        return std::tuple(item.surface, ShadowsOn(item), hasSilhouette(item));
    };
    std::vector<SolidRun> runs;
    _batcher.ClearGathered();
    ForEachRun(items, state, [&](auto run) {
        int triangles = 0;
        for (const RenderItem* item : run) triangles += int(item->section->indexCount / 3);
        runs.push_back({run[0]->surface, ShadowsOn(*run[0]), hasSilhouette(*run[0]), triangles});
        _batcher.Gather(run);
    });
    return runs;
}

void Painter::DrawSolid(std::span<const SolidRun> runs, Items silhouettes) {
    int unsent = 0;
    for (const SolidRun& run : runs) {
        if (run.hasSilhouette && !silhouettes.empty()) DrawSilhouettes(std::exchange(silhouettes, {}));
        Use(*run.surface, run.shadows);
        _batcher.SendNext();
        unsent += run.triangles;
        if (unsent >= TRIANGLES_PER_FLUSH) {
            glFlush();
            unsent = 0;
        }
    }
}

void Painter::DrawSilhouettes(Items items) {
    // The nearest first: each pixel takes only the first silhouette drawn on it, so that one in front of another, or
    // a limb in front of its body, does not darken it twice.
    SortBy(items, [&](const RenderItem& item) { return _view.DepthOf(item.bounds.center); });
    const Program& program = ProgramFor("silhouette", shaders::SILHOUETTE_VERTEX, shaders::SILHOUETTE_FRAGMENT);
    program.Use();
    SetView(program);
    program.Set("uStandOff", SILHOUETTE_STAND_OFF);
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    _batcher.DrawSilhouettes(items);
    SetSolidState();
}

void Painter::DrawOutlines(const Items& items) {
    if (items.empty()) return;
    const Program& program = ProgramFor("outline", shaders::OUTLINE_VERTEX, shaders::SURFACE_FRAGMENT);
    program.Use();
    SetView(program);
    const Vec2 pixels(_view.pixels);
    program.Set("uOutlineUnit", 2.f / pixels * pixels.y / OUTLINE_REFERENCE_HEIGHT);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glCullFace(GL_FRONT);
    _batcher.DrawMerged(items);
    glCullFace(GL_BACK);
}

void Painter::DrawTransparent(Items items) {
    SortBy(items, [&](const RenderItem& item) {
        return std::pair(item.surface->Queue(), -_view.DepthOf(item.bounds.center));
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    ForEachRun(items, std::mem_fn(&RenderItem::surface), [&](auto run) {
        Use(*run[0]->surface, Shadows::NONE);
        _batcher.DrawMerged(run);
    });
}

void Painter::Use(const MaterialSettings& surface, Shadows shadows) {
    const bool isBlended = surface.blend != Blend::SOLID;
    std::string defines;
    if (surface.lit) defines += "#define LIT\n";
    if (shadows == Shadows::AT_VERTICES) defines += "#define VERTEX_SHADOWS\n";
    if (shadows == Shadows::AT_PIXELS) defines += "#define PIXEL_SHADOWS\n";
    if (surface.texture) defines += "#define TEXTURED\n";
    if (isBlended) defines += "#define BLENDED\n";
    const Program& program = ProgramFor("surface", shaders::SURFACE_VERTEX, shaders::SURFACE_FRAGMENT, defines);
    program.Use();
    SetView(program);
    if (surface.lit) SetLight(program);

    const auto shade = surface.colors.find(MaterialSettings::SHADE_COLOR);
    program.Set("uColor", surface.color.ToVec4());
    program.Set("uShadeColor", Rgb(shade == surface.colors.end() ? surface.color : shade->second));
    program.Set("uFlags", Vec2(!surface.markedPartsOnly, surface.blend == Blend::ADD));
    if (surface.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureId(*surface.texture));
        const Vec2 offset(
            glm::fract(glm::dvec2(surface.textureOffset) + glm::dvec2(surface.scroll) * time::SinceStart()));
        program.Set("uUvTransform", Vec4(surface.textureScale, offset));
    }
    Switch(GL_CULL_FACE, !surface.twoSided);
    Switch(GL_DEPTH_TEST, !(surface.onTop && isBlended));
}

void Painter::SetView(const Program& program) const {
    const FogSettings& fog = _atmosphere.fog;
    program.Set("uViewProjection", _view.projection * _view.view);
    program.Set("uEye", _view.position);
    program.Set("uFogColor", Rgb(fog.color));
    program.Set("uFogRamp", fog.IsOn() ? Ramp(fog.start, fog.end) : Vec2(0));
}

void Painter::SetLight(const Program& program) const {
    const Lighting& light = _atmosphere.lighting;
    // Measured against a clear day's fog, which so leaves the light as it is set.
    const Vec3 fogCast = Rgb(_atmosphere.fog.color) / Rgb(FogSettings().color);
    const Vec3 mood = glm::mix(Vec3(1), glm::min(fogCast, 1.25f), _atmosphere.fog.IsOn() ? light.fogTint : 0);
    program.Set("uToSun", -_atmosphere.sunDirection);
    program.Set("uSun", Rgb(light.sun) * mood);
    program.Set("uSky", Rgb(light.sky) * mood);
    program.Set("uGround", Rgb(light.ground) * mood);
    if (!light.shadows) return;
    program.Set("uShadowMap", SHADOW_MAP_UNIT);
    program.Set("uToShadowMap", Compose(Vec3(0.5f), {}, Vec3(0.5f)) * _shadowMap.ViewProjection());
    program.Set("uShadowOffset", SHADOW_NORMAL_OFFSET * _shadowMap.TexelSize());
    program.Set("uShadowFade", Ramp(light.shadowDistance * (1 - SHADOW_FADE_SHARE), light.shadowDistance));
}

void SetLayerState(bool testsDepth) {
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    Switch(GL_DEPTH_TEST, testsDepth);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine::gl
