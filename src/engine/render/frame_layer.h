#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Camera;

/// What a layer needs in order to draw into a camera's picture.
struct CameraView {
    const Camera& camera;
    glm::mat4 viewProjection;  ///< From world space to GL clip space.
    glm::ivec2 pixels;         ///< The size of the target, after the render scale.
};

/// Something that draws into every frame with GL calls of its own: the canvases, the immediate GUI.
///
/// Each call finds the target and viewport set, blending on (source alpha, one minus source alpha), and face culling,
/// depth writes and the scissor test off. It may change any state but the bound framebuffer.
class FrameLayer {
public:
    /// Layers draw in rising `order`. A layer takes part for as long as it exists.
    explicit FrameLayer(int order);
    virtual ~FrameLayer();
    FrameLayer(const FrameLayer&) = delete;
    FrameLayer& operator=(const FrameLayer&) = delete;

    /// Called after the scene's solid and transparent things, with the depth test on.
    virtual void DrawInWorld(const CameraView&) {}
    /// Called over the finished picture, camera or none, with the depth test off. `pixels` is `screen::Size()`.
    virtual void DrawOnScreen(glm::ivec2 /*pixels*/) {}

    /// In drawing order.
    static const std::vector<FrameLayer*>& All();

private:
    int _order;
};

}  // namespace engine
