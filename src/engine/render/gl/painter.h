#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/gl/batcher.h"
#include "engine/render/gl/shadow_map.h"
#include "engine/render/light.h"

namespace engine::gl {

/// All that a picture needs besides its queue.
struct Atmosphere {
    Lighting lighting;
    Vec3 sunDirection = Light::DefaultDirection();
    Vec3 shadowAnchor;
    int shadowMapSize = 1024;
    FogSettings fog;
    /// None draws over what the target holds.
    std::optional<Color> clearColor;
};

/// Draws a render queue: shadows, then solid things from the front, outlines, and transparent things from the back.
/// Solid things with a silhouette go after the other solid things, once their silhouettes are drawn where those hide
/// them.
class Painter {
public:
    /// Leaves `framebuffer` bound. Returns how many triangles were in view. `betweenPasses`, if given, is called once
    /// the shadow map has been sent to be drawn, before anything that samples it; it may draw anything elsewhere.
    int Paint(const RenderQueue& queue, const Atmosphere& atmosphere, GLuint framebuffer,
              const std::function<void()>& betweenPasses = {});

private:
    using Items = std::vector<const RenderItem*>;
    enum class Shadows { NONE, AT_VERTICES, AT_PIXELS };
    /// Solid things drawn in one state, gathered by the batcher.
    struct SolidRun {
        const MaterialSettings* surface;
        Shadows shadows;
        bool hasSilhouette;
        int triangles;
    };

    static void SetSolidState();
    Items Visible(const RenderQueue& queue) const;
    float NearestDepth(const Bounds& box) const;
    Shadows ShadowsOn(const RenderItem& item) const;
    void DrawShadows(const RenderQueue& queue, const Items& visible);
    /// Puts the map on its unit for the passes that look it up.
    void BindShadowMap() const;
    /// Sorts solid things into runs and gathers them; DrawSolid then sends them.
    std::vector<SolidRun> GatherSolid(Items& items);
    /// Draws `silhouettes` before the first run that has them.
    void DrawSolid(std::span<const SolidRun> runs, Items silhouettes);
    void DrawSilhouettes(Items items);
    void DrawOutlines(const Items& items);
    void DrawTransparent(Items items);
    void Use(const MaterialSettings& surface, Shadows shadows);
    void SetView(const Program& program) const;
    void SetLight(const Program& program) const;

    Batcher _batcher;
    ShadowMap _shadowMap;
    Viewpoint _view;
    Atmosphere _atmosphere;
};

/// The state that a FrameLayer is promised.
void SetLayerState(bool testsDepth);

}  // namespace engine::gl
