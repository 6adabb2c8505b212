#pragma once

#include "engine/render/gl/painter.h"
#include "engine/render/gl/targets.h"

namespace engine {

class Camera;

/// Draws one whole frame: the main camera's view of the scene, then the layers over it.
class FrameDrawer {
public:
    /// `framebuffer` has the screen's size; 0 is the window. The frame is there once the drawing commands are done.
    void DrawTo(GLuint framebuffer);
    const gl::Target& DrawToMemory();
    /// Draws a frame but leaves it to be finished while the caller goes on; part way through, the frame before is put
    /// in `framebuffer` and `show` is called. So a software rasteriser draws one frame while the next is worked out,
    /// and each is shown a frame later. Where there is no frame before of the same kind, this is DrawTo followed by
    /// `show`.
    void DrawAhead(GLuint framebuffer, const std::function<void()>& show);
    /// DrawAhead into memory, which then holds the frame before.
    const gl::Target& DrawAheadToMemory();

private:
    /// Into `_scene`. `betweenPasses` goes to the painter.
    void DrawScene(const Camera& camera, bool isForWindow, const std::function<void()>& betweenPasses);
    void DrawLayers(GLuint framebuffer);
    void DrawScreenEffects(GLuint framebuffer);
    /// Copies the scene's picture, resolving its samples, into `framebuffer`.
    void ShowScene(GLuint framebuffer);

    RenderQueue _queue;
    gl::Painter _painter;
    /// The screen's effects are drawn while a scene is part way through its painting.
    RenderQueue _screenQueue;
    gl::Painter _screenPainter;
    gl::Target _scene;
    gl::Target _resolved;
    gl::Target _memory;
    bool _isWarm = false;
    /// A frame drawn ahead is in `_scene`, still to be shown.
    bool _isAhead = false;
};

}  // namespace engine
