#pragma once

#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/tween/ease.h"

namespace engine {

class Transform;

namespace detail {
struct RunningTween;
}

/// What a tween does when it reaches its end and has loops left.
enum class Looping { RESTART, YO_YO };

/// Names a tween started by one of the functions in engine::tween. It may be dropped, kept or awaited, and does
/// nothing once the tween is over.
///
/// A tween runs in game time, also on an inactive object, and reads its start value when it first advances. It ends
/// silently with its target. Of two that drive one value, the later wins.
class Tween {
public:
    static constexpr int FOREVER = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<detail::RunningTween> running) : _running(std::move(running)) {}

    /// OUT_QUAD unless set.
    Tween SetEase(Ease ease) const;
    /// `count` is the number of runs in all, or FOREVER.
    Tween SetLoops(int count, Looping looping = Looping::RESTART) const;
    /// Runs after the last value is written, never inside the starting call and never for a killed tween.
    Tween OnComplete(std::function<void()> callback) const;
    /// The same, but only if `owner` is still alive: the form for a callback that captures `this`.
    Tween OnComplete(const Object& owner, std::function<void()> callback) const;
    /// Makes a sequence: `next`, started after this one, is held back until this one completes. Returns `next`.
    /// Killing any tween of a sequence ends all of it.
    Tween Then(Tween next) const;

    /// Completed, killed, or without a target. True for a handle that names nothing.
    bool IsDone() const;
    /// Ends it where it is, without completing.
    void Kill() const;

private:
    std::weak_ptr<detail::RunningTween> _running;
};

namespace tween {

Tween Move(Transform& target, Vec3 to, float seconds);
Tween LocalMove(Transform& target, Vec3 to, float seconds);
/// These two write the height alone, leaving x and z to a moving parent or to other code.
Tween MoveY(Transform& target, float to, float seconds);
Tween LocalMoveY(Transform& target, float to, float seconds);
/// A straight move with `jumps` arcs of height `power` on top.
Tween Jump(Transform& target, Vec3 to, float power, int jumps, float seconds);
Tween LocalJump(Transform& target, Vec3 to, float power, int jumps, float seconds);

/// Rotations take the short arc.
Tween Rotate(Transform& target, Quat to, float seconds);
Tween Rotate(Transform& target, Vec3 toDegrees, float seconds);
Tween LocalRotate(Transform& target, Vec3 toDegrees, float seconds);
/// Turns to face `point` as seen from where the target is now.
Tween LookAt(Transform& target, Vec3 point, float seconds);

Tween Scale(Transform& target, Vec3 to, float seconds);
Tween Scale(Transform& target, float to, float seconds);

/// A punch springs out by `punch` and dies away, `vibrato` swings a second. `elasticity` (0 to 1) is how far it
/// swings to the other side. Punches and shakes end on the value they started from, even when they overlap.
Tween PunchScale(Transform& target, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& target, Vec3 punchDegrees, float seconds, int vibrato = 10, float elasticity = 1);
/// Rocks by up to `strength` degrees and fades out. Each swing strays up to `randomness` degrees from straight back.
Tween ShakeRotation(Transform& target, float seconds, float strength, int vibrato = 10, float randomness = 90);

/// Drives any number. `get` and `set` are only called while `target` is alive.
Tween Float(Object& target, std::function<float()> get, std::function<void(float)> set, float to, float seconds);

/// Fades anything that has Alpha and SetAlpha, such as a canvas group.
template <class T>
Tween Fade(T& target, float alpha, float seconds) {
    return Float(
        target, [&target] { return target.Alpha(); }, [&target](float value) { target.SetAlpha(value); }, alpha,
        seconds);
}

/// Ends the target's tweens without completing them. The target is the transform or component given at the start.
void Kill(const Object& target);
bool IsTweening(const Object& target);
void KillAll();

/// Call after moving `root` by `offset` in a shift of the world: the Move and Jump tweens under way on it and on its
/// descendants go along, instead of pulling their targets back.
void ShiftWith(const Transform& root, Vec3 offset);

/// For the engine's frame.
void Advance(float seconds);

}  // namespace tween
}  // namespace engine
