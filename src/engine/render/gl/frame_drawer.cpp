#include "engine/render/gl/frame_drawer.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/assets/material.h"
#include "engine/render/assets/texture.h"
#include "engine/render/camera.h"
#include "engine/render/display/screen.h"
#include "engine/render/draw.h"
#include "engine/render/effects/outline.h"
#include "engine/render/frame_layer.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/system/quality.h"

namespace engine {
namespace {

/// How far, in pixels, an effect on the screen may stray in depth.
constexpr float SCREEN_DEPTH = 10000;

gl::Atmosphere AtmosphereOf(const Camera& camera) {
    gl::Atmosphere atmosphere{.shadowMapSize = quality::CurrentLevel().shadowMapSize,
                              .fog = SceneFog(),
                              .clearColor = camera.ClearColor().WithAlpha(1)};
    if (const Ref<Light> light = FindInScene<Light>(); light && light->IsEnabled()) {
        atmosphere.lighting = *light;
        atmosphere.sunDirection = light->GetTransform().Forward();
    }
    if (atmosphere.shadowMapSize <= 0) atmosphere.lighting.shadows = false;
    if (const auto anchor = FindInScene<ShadowAnchor>()) atmosphere.shadowAnchor = anchor->GetTransform().Position();
    return atmosphere;
}

/// Adds a triangle with no area for each way of drawing that first turns up in the middle of play, so that the driver
/// builds those shaders while a scene is loading.
void AddWarmUp(RenderQueue& queue) {
    static const MaterialSettings KINDS[] = {
        {.blend = Blend::ALPHA},
        {.blend = Blend::ALPHA, .lit = false},
        {.texture = Texture::Of(Pattern::SOFT), .blend = Blend::ALPHA, .lit = false}};
    const Viewpoint& view = queue.View();
    MeshData& mesh = queue.Scratch();
    mesh.vertices = {{view.position}, {view.position + view.Forward() * 10.f}};
    mesh.indices = {0, 1, 1};
    for (const MaterialSettings& kind : KINDS) queue.AddScratch(mesh, kind);
    queue.AddOutline(mesh, Mat4(1), colors::WHITE, 1);
    queue.Add(mesh, Mat4(1), Material::Default(), {}, false, colors::WHITE);
}

}  // namespace

void FrameDrawer::DrawTo(GLuint framebuffer) {
    gl::Tally() = {};
    _isAhead = false;
    if (const Ref<Camera> camera = Camera::Main()) {
        DrawScene(*camera, framebuffer == 0, {});
        ShowScene(framebuffer);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    DrawLayers(framebuffer);
}

void FrameDrawer::DrawAhead(GLuint framebuffer, const std::function<void()>& show) {
    const Ref<Camera> camera = Camera::Main();
    const bool fits = _scene.Size() == screen::RenderSize() && _scene.Samples() == quality::MultisampleCount();
    if (!camera || !fits) {
        DrawTo(framebuffer);
        return show();
    }
    gl::Tally() = {};
    // What comes after the shadow map waits for it to be drawn, and so for all that went before: the frame before is
    // finished by then, and costs nothing to show. The layers go over the scene's own samples and are shown with it;
    // over a scene drawn smaller, which is stretched to the screen as it is shown, they are drawn then.
    const bool isScaled = screen::RenderSize() != screen::Size();
    DrawScene(*camera, framebuffer == 0, [&] {
        if (!std::exchange(_isAhead, false)) return;
        ShowScene(framebuffer);
        if (isScaled) DrawLayers(framebuffer);
        show();
    });
    if (!isScaled) DrawLayers(_scene.Framebuffer());
    glFlush();
    _isAhead = true;
}

const gl::Target& FrameDrawer::DrawAheadToMemory() {
    _memory.Resize(screen::Size(), 1, false);
    // Shown as a window shows a frame: once all that was sent before it is done.
    DrawAhead(_memory.Framebuffer(), [] { glFinish(); });
    return _memory;
}

const gl::Target& FrameDrawer::DrawToMemory() {
    _memory.Resize(screen::Size(), 1, false);
    DrawTo(_memory.Framebuffer());
    return _memory;
}

void FrameDrawer::DrawLayers(GLuint framebuffer) {
    const glm::ivec2 size = screen::Size();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    for (FrameLayer* layer : FrameLayer::All()) {
        glViewport(0, 0, size.x, size.y);
        gl::SetLayerState(false);
        layer->DrawOnScreen(size);
    }
    DrawScreenEffects(framebuffer);
}

void FrameDrawer::DrawScene(const Camera& camera, bool isForWindow, const std::function<void()>& betweenPasses) {
    const glm::ivec2 size = screen::RenderSize();
    const Transform& eye = camera.GetTransform();
    const Viewpoint view{eye.Position(), eye.Rotation(), camera.View(), camera.Projection(), size};
    _queue.Begin(view);
    for (Renderer* renderer : Renderer::Enabled()) {
        if (!renderer->IsOnScreen() && camera.SeesLayer(renderer->Owner().Layer())) renderer->Submit(_queue);
    }
    for (const Ref<Outline>& outline : FindAllInScene<Outline>()) {
        if (outline->IsEnabled() && camera.SeesLayer(outline->Owner().Layer())) outline->Submit(_queue);
    }
    draw::Submit(camera, _queue);
    if (isForWindow && !std::exchange(_isWarm, true)) AddWarmUp(_queue);

    _scene.Resize(size, quality::MultisampleCount(), true);
    gl::Tally().sceneTriangles = _painter.Paint(_queue, AtmosphereOf(camera), _scene.Framebuffer(), betweenPasses);
    for (FrameLayer* layer : FrameLayer::All()) {
        glViewport(0, 0, size.x, size.y);
        gl::SetLayerState(true);
        layer->DrawInWorld({camera, view.projection * view.view, size});
    }
}

void FrameDrawer::ShowScene(GLuint framebuffer) {
    glDisable(GL_SCISSOR_TEST);
    // Samples can be resolved only at their own size and into their own format, which a window's need not be.
    const glm::ivec2 size = _scene.Size();
    if (_scene.Samples() > 1 && (size != screen::Size() || framebuffer == 0)) {
        _resolved.Resize(size, 1, false);
        _scene.CopyTo(_resolved.Framebuffer(), size);
        _resolved.CopyTo(framebuffer, screen::Size());
    } else {
        _scene.CopyTo(framebuffer, screen::Size());
    }
}

void FrameDrawer::DrawScreenEffects(GLuint framebuffer) {
    const Vec2 size(screen::Size());
    _screenQueue.Begin({Vec3(size / 2.f, -SCREEN_DEPTH),
                        {},
                        Mat4(1),
                        glm::orthoLH_NO(0.f, size.x, 0.f, size.y, -SCREEN_DEPTH, SCREEN_DEPTH),
                        screen::Size()});
    for (Renderer* renderer : Renderer::Enabled()) {
        if (renderer->IsOnScreen()) renderer->Submit(_screenQueue);
    }
    if (!_screenQueue.Items().empty()) {
        _screenPainter.Paint(_screenQueue, {.lighting = {.shadows = false}}, framebuffer);
    }
}

}  // namespace engine
