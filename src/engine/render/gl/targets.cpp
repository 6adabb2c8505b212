/*
 * Turns pictures into GL textures with their own mipmaps, and keeps the offscreen framebuffers
 * that are drawn into, copied and read back. A texture is uploaded when its id is first asked for,
 * and the result is kept on the `Texture` or on its model's icon for later calls. A `Target` has
 * no storage until `Resize`, so that comes before `CopyTo` or `Read`. All of it needs a current GL
 * context.
 */
#include "engine/render/gl/targets.h"

#include "engine/render/assets/texture.h"
#include "engine/render/gl/icons.h"
#include "engine/render/model/model.h"

namespace engine::gl {
namespace {

/// The next level of a mipmap chain: each pixel is the mean of the two by two under it, the edge standing in for
/// those past an odd size.
Picture HalfSize(const Picture& picture) {
    // 5 by 1 gives 2 by 1. Where a side is already 1, `last` makes its second sample repeat the
    // first.
    const glm::ivec2 size = glm::max(picture.size / 2, 1), last = picture.size - 1;
    Picture half(size, colors::CLEAR);
    const auto at = [&](int x, int y) { return glm::uvec4(picture.At(std::min(x, last.x), std::min(y, last.y))); };
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const glm::uvec4 sum =
                at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
            // Adding 2 rounds to the nearest: 1, 1, 1 and 0 give 1, not 0. The sum can reach 1020,
            // hence the wider integers.
            half.At(x, y) = glm::u8vec4((sum + 2u) / 4u);
        }
    }
    return half;
}

// Fills a level of whichever texture is bound.
void Upload(int level, const Picture& picture) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, picture.size.x, picture.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.pixels.data());
}

}  // namespace

// Every caller shares this one object, made at the first call.
FrameStats& Tally() {
    static FrameStats stats;
    return stats;
}

TextureObject::TextureObject(const Picture& picture, bool repeats) {
    glGenTextures(1, &_id);
    glBindTexture(GL_TEXTURE_2D, _id);
    // The smaller levels are made here, not by the driver: a software rasteriser takes a tenth of a second over its
    // first.
    Upload(0, picture);
    const Picture* above = &picture;
    Picture smaller;
    // Goes on down to 1 by 1, as 8 by 2, 4 by 1, 2 by 1, 1 by 1. The mipmap filter below needs the
    // full chain, or the texture counts as incomplete.
    for (int level = 1; glm::any(glm::greaterThan(above->size, glm::ivec2(1))); ++level) {
        // From the second round `above` is `smaller` itself; the new picture is finished before it
        // replaces the old.
        smaller = HalfSize(*above);
        Upload(level, smaller);
        above = &smaller;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

GLuint TextureId(const Texture& texture) {
    // All the textures that show one model share its icon.
    const Ref<Model> model = texture.IconModel();
    const Texture& held = model ? model->Icon() : texture;
    if (!held.uploaded) {
        // White leaves a colour unchanged when multiplied by it.
        const bool isBlank = !model && held.Pixels().pixels.empty();
        held.uploaded = std::make_shared<TextureObject>(model     ? RenderIcon(*model)
                                                        : isBlank ? Picture({1, 1}, colors::WHITE)
                                                                  : held.Pixels(),
                                                        held.Repeats());
    }
    return held.uploaded->Id();
}

Target::~Target() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(2, _buffers);
}

void Target::Resize(glm::ivec2 size, int samples, bool hasDepth) {
    // Returning here leaves the bindings alone, while a real change leaves this framebuffer bound.
    if (size == _size && samples == _samples) return;
    _size = size;
    // Keeps the count asked for, not the capped one, so that the same request matches next time.
    _samples = samples;
    if (_framebuffer == 0) {
        glGenFramebuffers(1, &_framebuffer);
        glGenRenderbuffers(2, _buffers);
    }
    GLint mostSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &mostSamples);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? std::min(samples, mostSamples) : 0, format,
                                         size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(_buffers[0], GL_RGBA8, GL_COLOR_ATTACHMENT0);
    if (hasDepth) attach(_buffers[1], GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
}

void Target::CopyTo(GLuint framebuffer, glm::ivec2 size) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Copying from a multisampled target resolves it, which GL allows only between equal sizes.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                      size == _size ? GL_NEAREST : GL_LINEAR);
}

// Needs a single-sampled target. GL gives the bottom row first.
Picture Target::Read() const {
    Picture picture(_size, colors::CLEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    return picture;
}

}  // namespace engine::gl
