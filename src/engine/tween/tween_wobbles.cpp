// Tweens that swing about a value and come back to it.

#include <algorithm>
#include <vector>

#include "engine/math/random.h"
#include "engine/scene/transform.h"
#include "engine/tween/running_tween.h"

namespace engine::tween {
namespace {

constexpr int MAX_SWINGS = 256;

/// The offsets that a wobble turns at. It starts and ends at zero, which is not listed.
using Swings = std::vector<Vec3>;

/// The value that the wobbles now running on one transform return to.
template <class T>
struct Rest {
    Ref<Transform> target;
    T value;
};

/// A wobble that starts during another must not take the displaced value for the resting one.
template <class T>
std::shared_ptr<Rest<T>> ShareRest(Transform& target, T current) {
    static std::vector<std::weak_ptr<Rest<T>>> inUse;
    std::erase_if(inUse, [](const auto& rest) { return rest.expired(); });
    for (const auto& each : inUse) {
        if (auto rest = each.lock(); rest->target == &target) return rest;
    }
    auto rest = std::make_shared<Rest<T>>(Rest<T>{target, current});
    inUse.push_back(rest);
    return rest;
}

int SwingCount(float seconds, int vibrato) {
    return Clamp(ToInt(seconds * static_cast<float>(vibrato)), 2, MAX_SWINGS) - 1;
}

/// How much of the first swing's reach is left for swing `index`.
float Decay(int index, int count) {
    return 1 - static_cast<float>(index) / static_cast<float>(count);
}

Swings PunchSwings(Vec3 punch, float seconds, int vibrato, float elasticity) {
    Swings swings;
    for (int i = 0, count = SwingCount(seconds, vibrato); i < count; ++i) {
        const float side = i % 2 == 0 ? 1 : -Clamp01(elasticity);
        swings.push_back(punch * (side * Decay(i, count)));
    }
    return swings;
}

Swings ShakeSwings(float seconds, float strength, int vibrato, float randomness) {
    Swings swings;
    Vec3 direction = Normalized(random::InsideUnitSphere());
    for (int i = 0, count = SwingCount(seconds, vibrato); i < count; ++i) {
        swings.push_back(direction * (strength * Decay(i, count)));
        const Vec3 axis = random::InsideUnitSphere();
        direction = AngleAxis(random::Range(-randomness, randomness), axis) * -direction;
    }
    return swings;
}

Vec3 OffsetAt(const Swings& swings, float progress) {
    const int count = static_cast<int>(swings.size());
    const float position = Clamp01(progress) * static_cast<float>(count + 1);
    const int next = FloorToInt(position);
    const auto turnAt = [&](int index) { return index >= 0 && index < count ? swings[index] : Vec3(0); };
    // The first stretch is a kick; the later ones slow into each turn like a spring.
    const float blend = Eased(next == 0 ? Ease::OUT_SINE : Ease::IN_OUT_SINE, position - static_cast<float>(next));
    return Lerp(turnAt(next - 1), turnAt(next), blend);
}

Tween WobbleRotation(Transform& target, Swings swings, float seconds) {
    const auto begin = [&target, swings = std::move(swings)](const detail::RunningTween&) {
        return [&target, swings, rest = ShareRest(target, target.LocalRotation())](float progress) {
            target.SetLocalRotation(rest->value * Euler(OffsetAt(swings, progress)));
        };
    };
    return detail::StartTween(target, seconds, begin).SetEase(Ease::LINEAR);
}

}  // namespace

Tween PunchScale(Transform& target, Vec3 punch, float seconds, int vibrato, float elasticity) {
    const auto begin = [&target,
                        swings = PunchSwings(punch, seconds, vibrato, elasticity)](const detail::RunningTween&) {
        return [&target, swings, rest = ShareRest(target, target.LocalScale())](float progress) {
            target.SetLocalScale(rest->value + OffsetAt(swings, progress));
        };
    };
    return detail::StartTween(target, seconds, begin).SetEase(Ease::LINEAR);
}

Tween PunchRotation(Transform& target, Vec3 punchDegrees, float seconds, int vibrato, float elasticity) {
    return WobbleRotation(target, PunchSwings(punchDegrees, seconds, vibrato, elasticity), seconds);
}

Tween ShakeRotation(Transform& target, float seconds, float strength, int vibrato, float randomness) {
    return WobbleRotation(target, ShakeSwings(seconds, strength, vibrato, randomness), seconds);
}

}  // namespace engine::tween
