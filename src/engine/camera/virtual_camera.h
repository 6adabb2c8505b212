#pragma once

#include <optional>
#include <vector>

#include "engine/math/shapes.h"
#include "engine/scene/transform.h"

namespace engine {

class CameraNoise;

/// A view of the scene, in a form that blends: two shots of one subject keep it in frame all the way between them.
struct Shot {
    Vec3 position{0};
    /// The point in the middle of the picture.
    Vec3 focus = FORWARD;
    Vec3 shakeDegrees{0};
    float fieldOfView = 0;
};

/// One way of looking at the scene. The CameraBrain shows the enabled one with the highest priority. Without a
/// target to follow it stays where its transform is, and without one to look at it faces as its transform does.
class VirtualCamera : public Component {
public:
    int Priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }
    /// Vertical, in degrees.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    /// How long the brain takes to come over to this camera; 0 cuts.
    float BlendSeconds() const { return _blendSeconds; }

    /// From one target to another the camera glides; from none it starts in place.
    Ref<Transform> Follow() const { return _follow; }
    void SetFollow(Ref<Transform> target) { _follow = target; }
    Ref<Transform> LookAt() const { return _lookAt; }
    void SetLookAt(Ref<Transform> target) { _lookAt = target; }

    /// While the picture is wider than tall and the followed target stands over `box` (in `space`'s frame), the camera
    /// slides across to keep the box's whole width in the picture, and draws back only as far as that needs. Portrait
    /// pictures are left as they are. None to stop.
    void FrameAcross(Ref<Transform> space, Bounds box);

    /// The targets have jumped by `offset`, as in a shift of the world: go along at once, so that nothing shows.
    void Warp(Vec3 offset);

    /// The noise on the same object, if any.
    Ref<CameraNoise> Noise() const;
    const Shot& CurrentShot() const { return _shot; }

    /// The enabled cameras, in order of enabling.
    static const std::vector<Ref<VirtualCamera>>& Enabled();

private:
    friend class CameraBrain;

    /// A point that trails a target.
    struct Trail {
        std::optional<Vec3> point;
        Vec3 velocity{0};

        void Chase(const Transform* target, float dampingSeconds, float seconds);
    };

    void OnEnable() override;
    void OnDisable() override;
    void Advance();
    void KeepFramedAcross();

    int _priority = 0;
    float _fieldOfView = 50;
    float _blendSeconds = 1;
    Ref<Transform> _follow;
    /// In world axes, so the view does not turn with its target.
    Vec3 _followOffset{0};
    /// About how many seconds the camera trails its target.
    float _followDamping = 0;
    Ref<Transform> _lookAt;
    Vec3 _lookOffset{0};
    float _lookDamping = 0;

    Ref<Transform> _framedSpace;
    Bounds _framed{};

    Trail _followTrail;
    Trail _lookTrail;
    Shot _shot;
    /// How far Warp has carried the camera since the last frame's shot.
    Vec3 _warp{0};

    BOOST_DESCRIBE_CLASS(VirtualCamera, (Component), (), (),
                         (_priority, _fieldOfView, _blendSeconds, _follow, _followOffset, _followDamping, _lookAt,
                          _lookOffset, _lookDamping))
};

}  // namespace engine
