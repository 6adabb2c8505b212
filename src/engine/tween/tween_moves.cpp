// Tweens that take a value from where it is to somewhere else.

#include <algorithm>

#include "engine/scene/transform.h"
#include "engine/tween/running_tween.h"

namespace engine::tween {
namespace {

using detail::RunningTween;
using detail::StartTween;

/// Unclamped, so that an ease may overshoot, and exact at both ends.
template <class T>
T Between(T from, T to, float progress) {
    // Adding the difference back can miss the goal by rounding: in floats, going from 100000000 to
    // 1 would land on 0.
    return progress == 1 ? to : from + (to - from) * progress;
}

// glm::slerp takes the shorter way round. Normalizing keeps rounding and overshooting eases from
// leaving a rotation that is not of unit length.
Quat Between(Quat from, Quat to, float progress) {
    return progress == 1 ? to : glm::normalize(glm::slerp(from, to, progress));
}

template <class T>
Tween Drive(Transform& target, T (Transform::*get)() const, void (Transform::*set)(T), T to, float seconds) {
    // The outer function runs at the tween's first step and reads the start value there, so a
    // tween held back in a sequence starts from where the earlier ones left the target. The inner
    // one is the writer, called on each step with eased progress.
    return StartTween(target, seconds, [=, &target](const RunningTween&) {
        return [=, &target, from = (target.*get)()](float progress) { (target.*set)(Between(from, to, progress)); };
    });
}

Tween DriveHeight(Transform& target, Vec3 (Transform::*get)() const, void (Transform::*set)(Vec3), float to,
                  float seconds) {
    // Reads the position again on every write, so that changes made to x and z between two steps
    // are kept.
    const auto setHeight = [=, &target](float height) {
        const Vec3 position = (target.*get)();
        (target.*set)({position.x, height, position.z});
    };
    return Float(
        target, [=, &target] { return (target.*get)().y; }, setHeight, to, seconds);
}

Vec3 Arc(float power, int jumps, float progress) {
    // With 2 jumps, progress 0.25 gives hop 0.5 and a height of power * 4 * 0.25 = power, the top
    // of the first arc. At progress 0.5 and 1 the hop is 0, so the target is back on the straight
    // line. Fewer than one jump counts as one.
    const float hop = glm::fract(progress * static_cast<float>(std::max(jumps, 1)));
    return UP * (power * 4 * hop * (1 - hop));
}

}  // namespace

Tween Move(Transform& target, Vec3 to, float seconds) {
    // Without power the arc is zero everywhere, and going through Jump makes a plain move follow
    // shifts of the world too.
    return Jump(target, to, 0, 1, seconds);
}

Tween LocalMove(Transform& target, Vec3 to, float seconds) {
    return LocalJump(target, to, 0, 1, seconds);
}

Tween MoveY(Transform& target, float to, float seconds) {
    return DriveHeight(target, &Transform::Position, &Transform::SetPosition, to, seconds);
}

Tween LocalMoveY(Transform& target, float to, float seconds) {
    return DriveHeight(target, &Transform::LocalPosition, &Transform::SetLocalPosition, to, seconds);
}

Tween Jump(Transform& target, Vec3 to, float power, int jumps, float seconds) {
    return StartTween(target, seconds, [=, &target](const RunningTween& tween) {
        // `from` and `to` are kept as if no shift had happened, and the current shift is added on
        // each write. Going from x = 10 to 20, a shift of -100 makes the halfway point 15 - 100 =
        // -85. If the shift came before the first step, the position read is -90, and subtracting
        // the shift gives 10 again.
        return [=, &target, &tween, from = target.Position() - tween.worldShift](float progress) {
            target.SetPosition(Between(from, to, progress) + Arc(power, jumps, progress) + tween.worldShift);
        };
    });
}

Tween LocalJump(Transform& target, Vec3 to, float power, int jumps, float seconds) {
    return StartTween(target, seconds, [=, &target](const RunningTween&) {
        return [=, &target, from = target.LocalPosition()](float progress) {
            target.SetLocalPosition(Between(from, to, progress) + Arc(power, jumps, progress));
        };
    });
}

Tween Rotate(Transform& target, Quat to, float seconds) {
    return Drive(target, &Transform::Rotation, &Transform::SetRotation, to, seconds);
}

Tween Rotate(Transform& target, Vec3 toDegrees, float seconds) {
    return Rotate(target, Euler(toDegrees), seconds);
}

Tween LocalRotate(Transform& target, Vec3 toDegrees, float seconds) {
    return Drive(target, &Transform::LocalRotation, &Transform::SetLocalRotation, Euler(toDegrees), seconds);
}

Tween LookAt(Transform& target, Vec3 point, float seconds) {
    // The direction is taken at the call, not at the first step, so in a sequence it ignores moves
    // that come before it. When there is no direction to face, the present rotation becomes the
    // goal.
    const Vec3 direction = Normalized(point - target.Position());
    return Rotate(target, direction == Vec3(0) ? target.Rotation() : LookRotation(direction), seconds);
}

Tween Scale(Transform& target, Vec3 to, float seconds) {
    return Drive(target, &Transform::LocalScale, &Transform::SetLocalScale, to, seconds);
}

Tween Scale(Transform& target, float to, float seconds) {
    return Scale(target, Vec3(to), seconds);
}

Tween Float(Object& target, std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
    return StartTween(target, seconds, [get = std::move(get), set = std::move(set), to](const RunningTween&) {
        return [set, to, from = get()](float progress) { set(Between(from, to, progress)); };
    });
}

}  // namespace engine::tween
