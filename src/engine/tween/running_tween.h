#pragma once

#include <functional>
#include <memory>

#include "engine/tween/tween.h"

namespace engine::detail {

/// Writes a tween's value for an eased progress.
using TweenWriter = std::function<void(float progress)>;

/// The state behind a Tween handle.
struct RunningTween {
    enum class Status { RUNNING, COMPLETED, KILLED };

    Ref<const Object> target;
    /// Reads the start value and gives the writer.
    std::function<TweenWriter(const RunningTween&)> begin;
    TweenWriter write;
    std::function<void()> onComplete;
    /// The tween before this one in a sequence, until it has completed.
    std::shared_ptr<RunningTween> previous;

    float seconds = 0;
    double elapsed = 0;
    Ease ease = Ease::OUT_QUAD;
    int runs = 1;
    Looping looping = Looping::RESTART;
    Status status = Status::RUNNING;
    /// How far the world has been shifted under the target since the tween was started.
    Vec3 worldShift{0};

    bool IsRunning() const;
};

/// Adds a tween to the running ones. A length that is not above 0 completes at the first advance.
Tween StartTween(const Object& target, float seconds, std::function<TweenWriter(const RunningTween&)> begin);

}  // namespace engine::detail
