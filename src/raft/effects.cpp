/*
 * Shared helpers for short-lived effects and random directions. Spawn makes a fresh copy and sets
 * its end at once; the two Play functions borrow from the object pool and book the return in the
 * same call, so callers have nothing to clean up.
 */
#include "raft/effects.h"

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "game/object_pool.h"
#include "utilities/math_helper.h"

namespace RaftEffects {
namespace {

constexpr float SETTLE_SECONDS = 2;
constexpr float COLLECT_SECONDS = 3;

}  // namespace

bool HasLevelSettled() {
    return engine::time::SinceLevelLoad() > SETTLE_SECONDS;
}

engine::Ref<engine::SceneObject> Spawn(engine::Ref<engine::SceneObject> effect, engine::Transform& parent,
                                       float seconds) {
    if (!effect) return nullptr;
    const auto instance = engine::Instantiate(*effect, {.parent = parent});
    // The returned reference outlives its object, so a caller that keeps it must expect it to be
    // gone after `seconds`.
    engine::Destroy(instance, seconds);
    return instance;
}

void PlayImpact(engine::Vec3 position, float seconds) {
    // The pool may have nothing to give, and the effect is then skipped.
    if (const auto effect = ObjectPool::AllocateImpactPfxFromPool(position)) {
        ObjectPool::ReturnImpactPfxToPool(effect, seconds);
    }
}

void PlayCollect(engine::Vec3 position) {
    if (const auto effect = ObjectPool::AllocatePickupPfxFromPool(position)) {
        ObjectPool::ReturnPickupPfxToPool(effect, COLLECT_SECONDS);
    }
}

engine::Quat RandomHeading() {
    return engine::AngleAxis(static_cast<float>(engine::random::Range(0, 360)), engine::UP);
}

engine::Vec3 RandomDirection() {
    const engine::Vec3 onCircle = MathHelper::RandomOnUnitCircle();
    // The circle's y becomes depth: (0.6, 0.8) turns into (0.6, 0, 0.8), still of length 1.
    return {onCircle.x, 0, onCircle.y};
}

}  // namespace RaftEffects
