#pragma once

#include "engine/render/display/display.h"
#include "engine/render/gl/gl.h"

namespace engine::gl {

/// The counts of the frame being drawn.
FrameStats& Tally();

/// A picture on the graphics device.
class TextureObject {
public:
    TextureObject(const Picture& picture, bool repeats);
    ~TextureObject() { glDeleteTextures(1, &_id); }
    TextureObject(const TextureObject&) = delete;
    TextureObject& operator=(const TextureObject&) = delete;

    GLuint Id() const { return _id; }

private:
    GLuint _id = 0;
};

/// Memory to draw into.
class Target {
public:
    Target() = default;
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    /// Does nothing when it already is so. May change the bound framebuffer. Depth comes with a stencil.
    void Resize(glm::ivec2 size, int samples, bool hasDepth);
    GLuint Framebuffer() const { return _framebuffer; }
    glm::ivec2 Size() const { return _size; }
    int Samples() const { return _samples; }
    /// Copies the colours to all of another framebuffer. A multisampled target can only be copied at its own size.
    void CopyTo(GLuint framebuffer, glm::ivec2 size) const;
    /// Not for a multisampled target.
    Picture Read() const;

private:
    GLuint _framebuffer = 0;
    GLuint _buffers[2] = {};
    glm::ivec2 _size;
    int _samples = 0;
};

}  // namespace engine::gl
