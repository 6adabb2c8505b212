/*
 * Renders a model to a small picture with transparent surroundings and an optional rim. The model
 * is turned, framed to fill the square, painted with several samples a pixel, resolved and read
 * back; the rim is then worked out on the processor from the picture's alpha. RenderIcon wraps
 * this in saving and restoring GL state, because a texture's first use in the middle of a frame
 * can lead here.
 */
#include "engine/render/gl/icons.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/lasting.h"
#include "engine/render/assets/material.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/gl/painter.h"
#include "engine/render/gl/targets.h"
#include "engine/render/model/model.h"

namespace engine {
namespace {

constexpr int SAMPLES = 4;
/// The camera's distance in model radii: enough perspective for depth, too little to distort.
constexpr float DISTANCE = 6;

// Has its own painter and queue, since the frame's painter may be part way through Paint when an
// icon is asked for.
struct Studio {
    gl::Painter painter;
    RenderQueue queue;
    gl::Target sampled, resolved;
};

/// Looks along +z at the turned model, with the frustum fitted to its outline.
Viewpoint Frame(const MeshData& mesh, const Mat4& turn, const Bounds& bounds, const IconSettings& pose) {
    // The floor keeps the near plane in front of the eye for a model with no size.
    const float radius = std::max(glm::length(bounds.extents), 1e-3f);
    const Vec3 eye = TransformPoint(turn, bounds.center) - FORWARD * radius * DISTANCE;
    Vec2 low(INFINITY), high(-INFINITY);
    for (const Vertex& vertex : mesh.vertices) {
        const Vec3 seen = TransformPoint(turn, vertex.position) - eye;
        // Slopes from the eye, x / z and y / z, give the outline as perspective shows it, which is
        // tighter than the box.
        low = glm::min(low, Vec2(seen) / seen.z);
        high = glm::max(high, Vec2(seen) / seen.z);
    }
    // Leaves room on each side for the rim and 1.5 pixels more: at size 64 with an outline of 2.5,
    // the figure fills 1 - 8 / 64 = 0.875 of the picture.
    const float filled = std::max(1 - 2 * (pose.outline + 1.5f) / float(pose.size), 0.1f);
    // The wider extent sets both sides, so the figure keeps its proportions. A zoom of 2 halves
    // the frustum and doubles the figure.
    const float side = std::max({high.x - low.x, high.y - low.y, 1e-4f}) / filled / std::max(pose.zoom, 0.01f);
    const float near = radius * (DISTANCE - 1.1f);
    const float half = side * near / 2;
    const Mat4 lens = glm::frustumLH_NO(-half, half, -half, half, near, radius * (DISTANCE + 1.1f));
    // The picture is slid after projection, because glm's left-handed frustum leans the wrong way when off centre.
    const Mat4 slide = Compose(Vec3(2.f * pose.shift - (low + high) / side, 0), {}, Vec3(1));
    return {eye, {}, Compose(-eye, {}, Vec3(1)), slide * lens, glm::ivec2(pose.size)};
}

/// How much of the pixel lies within `width` of the figure.
float RimCoverage(const Picture& figure, int x, int y, float width) {
    const int reach = CeilToInt(width);
    float nearest = INFINITY;
    for (int v = std::max(y - reach, 0); v <= std::min(y + reach, figure.size.y - 1); ++v) {
        for (int u = std::max(x - reach, 0); u <= std::min(x + reach, figure.size.x - 1); ++u) {
            const int index = v * figure.size.x + u;
            const float alpha = figure.pixels[index].a / 255.f;
            // Alpha stands in for how far the figure reaches into its pixel. With a width of 2, a
            // full pixel 2 away gives coverage 1, a half-covered one 0.5. Pixels beyond `reach`
            // could add nothing, and with none found the result is 0.
            if (alpha > 0) nearest = std::min(nearest, glm::length(Vec2(u - x, v - y)) - alpha);
        }
    }
    return Clamp01(width - nearest);
}

/// Lays a figure with premultiplied alpha over its rim, giving straight alpha.
Picture WithRim(const Picture& figure, const IconSettings& pose) {
    Picture icon = figure;
    const Vec3 ink = pose.outlineColor.ToVec4();
    for (int y = 0; y < icon.size.y; ++y) {
        for (int x = 0; x < icon.size.x; ++x) {
            if (figure.At(x, y).a == 255) continue;
            const Vec4 over = Vec4(figure.At(x, y)) / 255.f;
            const float rim = pose.outline > 0 ? RimCoverage(figure, x, y, pose.outline) * pose.outlineColor.a : 0;
            const Vec4 sum = over + Vec4(ink, 1) * rim * (1 - over.a);
            // Dividing by alpha undoes the premultiplying; where alpha is 0 there is nothing to
            // divide by, so the ink's colour is kept.
            icon.At(x, y) = PackColor({sum.a > 0 ? Vec3(sum) / sum.a : ink, sum.a});
        }
    }
    return icon;
}

Picture Photograph(const Model& model) {
    const IconSettings& pose = model.IconPose();
    const Mesh& mesh = model.WholeMesh();
    if (mesh.TriangleCount() == 0) return Picture(glm::ivec2(pose.size), colors::CLEAR);
    // Applied from right to left: about the upright axis, then the tilt, then the roll in the
    // picture's plane. The turn goes into the model's matrix, so the light stays fixed to the
    // camera.
    const Quat turn =
        AngleAxis(pose.view.z, FORWARD) * AngleAxis(-pose.view.x, RIGHT) * AngleAxis(180 + pose.view.y, UP);
    const Mat4 matrix = glm::mat4_cast(turn);

    Studio& studio = Lasting<Studio>();
    studio.queue.Begin(Frame(mesh.Data(), matrix, mesh.LocalBounds(), pose));
    studio.queue.Add(mesh.Data(), matrix, model.GetMaterial() ? *model.GetMaterial() : Material::Default());
    const glm::ivec2 size(pose.size);
    studio.sampled.Resize(size, SAMPLES, true);
    studio.resolved.Resize(size, 1, false);
    const gl::Atmosphere bright{.lighting = {.sky = {0.7f, 0.72f, 0.8f}, .shadows = false},
                                .sunDirection = Normalized(Vec3(0.5f, -0.7f, 0.6f)),
                                .clearColor = colors::CLEAR};
    studio.painter.Paint(studio.queue, bright, studio.sampled.Framebuffer());
    // GL cannot read pixels back from a multisampled framebuffer, so the samples are resolved
    // first.
    studio.sampled.CopyTo(studio.resolved.Framebuffer(), size);
    return WithRim(studio.resolved.Read(), pose);
}

}  // namespace

Picture RenderIcon(const Model& model) {
    GLint framebuffer = 0;
    glm::ivec4 viewport;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, &viewport.x);
    // The depth test is the one part of a layer's state that differs between world and screen
    // layers; SetLayerState puts back the rest.
    const bool testsDepth = glIsEnabled(GL_DEPTH_TEST);

    Picture icon = Photograph(model);

    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    gl::SetLayerState(testsDepth);
    return icon;
}

}  // namespace engine
