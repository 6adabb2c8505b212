#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/render/frustum.h"
#include "engine/scene/component.h"

namespace engine {

/// A perspective view along its object's forward axis that fills the screen. All of it works with no window.
///
/// Viewport points run from (0, 0) at the bottom left to (1, 1), screen points likewise in pixels. The z of both is
/// the distance ahead of the camera, negative behind it.
class Camera : public Component {
public:
    /// The oldest enabled camera, which is the one that is drawn; none if there is none.
    static Ref<Camera> Main();

    /// Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _nearClip; }
    void SetNearClip(float distance) { _nearClip = distance; }
    float FarClip() const { return _farClip; }
    void SetFarClip(float distance) { _farClip = distance; }
    Color ClearColor() const { return _clearColor; }
    void SetClearColor(Color color) { _clearColor = color; }
    float Aspect() const;
    bool SeesLayer(int layer) const { return (_layerMask >> (layer & 31) & 1) != 0; }

    Vec3 WorldToViewport(Vec3 world) const;
    Vec3 WorldToScreen(Vec3 world) const;
    Vec3 ViewportToWorld(Vec3 viewport) const;
    Vec3 ScreenToWorld(Vec3 screen) const;
    /// Starts on the near plane.
    Ray ViewportRay(Vec2 viewport) const;
    Ray ScreenRay(Vec2 screen) const;

    Mat4 View() const;
    Mat4 Projection() const;
    const Frustum& ViewFrustum() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    /// Half the view's width and height, one unit ahead.
    Vec2 HalfSpan() const;

    float _fieldOfView = 60;
    float _nearClip = 0.5f;
    float _farClip = 300;
    Color _clearColor{0.66f, 0.87f, 0.97f};
    std::uint32_t _layerMask = ~0u;

    mutable Frustum _frustum{Mat4(1)};
    mutable std::uint32_t _frustumPose = 0;
    mutable Vec4 _frustumLens;

    BOOST_DESCRIBE_CLASS(Camera, (Component), (), (), (_fieldOfView, _nearClip, _farClip, _clearColor, _layerMask))
};

}  // namespace engine
