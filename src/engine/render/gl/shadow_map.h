#pragma once

#include "engine/render/gl/gl.h"
#include "engine/render/render_queue.h"

namespace engine::gl {

/// The sun's view of what the camera sees.
///
/// Shadow edges shimmer when the map's texels slide or stretch over what they fall on. So the map moves only by whole
/// texels counted from an anchor, and changes its extent only when the view has clearly outgrown it or shrunk.
class ShadowMap {
public:
    /// Covers the view as far as `distance`, and no lower than `floor`.
    void Aim(const Viewpoint& view, Vec3 sunDirection, float distance, float floor, Vec3 anchor, int size);
    /// Makes it the cleared target.
    void Begin();

    const Mat4& ViewProjection() const { return _viewProjection; }
    GLuint Texture() const { return _texture; }
    int Size() const { return _size; }
    /// The longer side of a texel, in world units.
    float TexelSize() const { return std::max(_extent.x, _extent.y) / float(_size); }

private:
    GLuint _framebuffer = 0;
    GLuint _texture = 0;
    int _size = 0;
    int _madeSize = 0;
    Vec2 _extent;
    Mat4 _viewProjection;
};

}  // namespace engine::gl
