#pragma once

#include "engine/render/gl/painter.h"
#include "engine/render/gl/targets.h"

namespace engine {

class Camera;

/// Draws one whole frame: the main camera's view of the scene, then the layers over it.
class FrameDrawer {
public:
    /// `framebuffer` has the screen's size; 0 is the window.
    void DrawTo(GLuint framebuffer);
    const gl::Target& DrawToMemory();

private:
    void DrawScene(const Camera& camera, GLuint framebuffer);
    void DrawScreenEffects(GLuint framebuffer);

    RenderQueue _queue;
    gl::Painter _painter;
    gl::Target _scene;
    gl::Target _resolved;
    gl::Target _memory;
    bool _isWarm = false;
};

}  // namespace engine
