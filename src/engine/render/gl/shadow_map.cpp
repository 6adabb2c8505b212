#include "engine/render/gl/shadow_map.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace engine::gl {
namespace {

/// A new extent is this much more than is needed, and is kept until it is SLACK times too much.
constexpr float HEADROOM = 1.08f;
constexpr float SLACK = 1.25f;
/// How far toward the sun the map looks for casters beyond the view.
constexpr float CASTER_REACH = 40;

/// Points whose hull holds the part of the view that is nearer than `distance` and above `floor`.
std::vector<Vec3> ViewHull(const Viewpoint& view, float distance, float floor) {
    std::vector<Vec3> hull{view.position};
    const float height = view.position.y - floor;
    for (const float x : {-1.f, 1.f}) {
        for (const float y : {-1.f, 1.f}) {
            const Vec3 ray = view.rotation * Vec3(x / view.projection[0][0], y / view.projection[1][1], 1);
            const bool meetsFloor = height > 0 && -ray.y * distance > height;
            const Vec3 end = view.position + ray * (meetsFloor ? height / -ray.y : distance);
            hull.push_back(end);
            if (meetsFloor) continue;
            // The far plane's foot: slide down it from this corner to the floor.
            const Vec3 up = view.rotation * UP;
            if (height > 0 && up.y > 0.01f) hull.push_back(end - up * std::min((end.y - floor) / up.y, distance));
        }
    }
    return hull;
}

}  // namespace

void ShadowMap::Aim(const Viewpoint& view, Vec3 sunDirection, float distance, float floor, Vec3 anchor, int size) {
    _size = size;
    const Quat toSunSpace = glm::conjugate(LookRotation(sunDirection, std::abs(sunDirection.z) < 0.99f ? FORWARD : UP));
    Bounds needed{toSunSpace * (view.position - anchor)};
    for (const Vec3& point : ViewHull(view, distance, floor)) needed.Encapsulate(toSunSpace * (point - anchor));

    for (int axis = 0; axis < 2; ++axis) {
        const float span = needed.Size()[axis] + 1;
        if (span > _extent[axis] || span * SLACK < _extent[axis]) _extent[axis] = span * HEADROOM;
    }
    const Vec2 texel = _extent / float(size);
    const Vec2 low = glm::round(Vec2(needed.center) / texel) * texel - _extent / 2.f, high = low + _extent;
    _viewProjection = glm::orthoLH_NO(low.x, high.x, low.y, high.y, needed.Min().z - CASTER_REACH, needed.Max().z + 1) *
                      Compose(toSunSpace * -anchor, toSunSpace, Vec3(1));
}

void ShadowMap::Begin() {
    if (_framebuffer == 0) glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    if (std::exchange(_madeSize, _size) != _size) {
        glDeleteTextures(1, &_texture);
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT32F, _size, _size);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
    }
    glViewport(0, 0, _size, _size);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace engine::gl
