/*
 * Squashes an object and lets it spring back to the scale it had at the start. Bounce sets the
 * share of the animation still to run, and OnFrame counts it down to 0.
 */
#include "ui/effects/react_bounce.h"

#include "audio/haptics/haptic_manager.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/transform.h"

namespace {

constexpr float SQUASHED_SCALE = 0.618f;
constexpr float RECOVERED_SHARE = 0.382f;
constexpr float WOBBLE_PERIOD = 0.3f;

float EaseInElastic(float start, float end, float value) {
    // The ends are returned exactly, as the formula only comes close to `start` at 0.
    if (value == 0) return start;
    if (value == 1) return end;
    const float past = value - 1;
    const float wave = std::sin((past - WOBBLE_PERIOD / 4) * 2 * engine::PI / WOBBLE_PERIOD);
    return start - (end - start) * std::pow(2.0f, 10 * past) * wave;
}

}  // namespace

ENGINE_REGISTER(ReactBounce);

void ReactBounce::Bounce(float animFrac, bool addHaptic) {
    reactAnimTime = animFrac;
    if (addHaptic) HapticManager::DoHaptic(animFrac < 1 ? eHapticType::MEDIUM_IMPACT : eHapticType::HEAVY_IMPACT);
}

void ReactBounce::OnStart() {
    baseScale = GetTransform().LocalScale();
}

void ReactBounce::OnFrame() {
    if (reactAnimTime > 0) {
        // Time runs from 1 to 0, so the easing plays backwards: the factor jumps to 0.618, then
        // swings out to 0.618 + 0.382 = 1.
        const float factor = std::abs(SQUASHED_SCALE + RECOVERED_SHARE * EaseInElastic(1, 0, reactAnimTime));
        const engine::Vec3 current = GetTransform().LocalScale();
        // Scaling from the base keeps repeated bounces from adding up.
        const engine::Vec3 bounced = baseScale * factor;
        GetTransform().SetLocalScale(bypassHorizontal ? engine::Vec3(current.x, bounced.y, current.z) : bounced);
        reactAnimTime -= engine::time::Delta() * animSpeed;
    }
    reactAnimTime = std::max(reactAnimTime, 0.0f);
}
