/*
 * Answers a worker's stroke with a bounce, particles and, when the stroke yields and there is
 * room, a pickup tossed beside the station. Strike and MakeRope both choose between a yielding and
 * a dry stroke, and the yielding one ends in ThrowPickup. That adds the piece to the holder's
 * list, whose length decides the next fullness check.
 */
#include "raft/stations/farms.h"

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/reflection/type_of.h"
#include "raft/economy/resource_pickup.h"
#include "raft/effects.h"

using engine::Vec3;

namespace {

constexpr float THROW_HEIGHT = 3;
constexpr float THROW_DISTANCE = 2.674f;
constexpr float SIDEWAYS_SHARE = 0.618f;
constexpr float CHANCE_OF_LEAVES = 0.618f;
constexpr float DUST_SECONDS = 4;
constexpr float LEAVES_SECONDS = 5;
constexpr float LOOM_EFFECT_SECONDS = 3;
constexpr float LOOM_SMOOTH_SECONDS = 0.618f;

}  // namespace

ENGINE_REGISTER(WoodFarm);
ENGINE_REGISTER(MetalFarm);
ENGINE_REGISTER(RopeFarm);

void Farm::ThrowPickup(GlobalDefines::EResourceType resourceType) {
    const engine::Ref<ResourcePickup> pickup = ResourcePickup::Allocate(resourceType);
    if (!pickup) return;
    const Vec3 farm = GetTransform().Position();
    pickup->GetTransform().SetPosition(farm + engine::UP * THROW_HEIGHT);
    pickup->GetTransform().SetLocalRotation(RaftEffects::RandomHeading());
    // Counts from here, still in the air, so the next stroke's fullness check already includes it.
    Hold(*pickup);

    const Vec3 way = RaftEffects::RandomDirection() * THROW_DISTANCE;
    // Dropping the sign of way.z keeps the landing on the farm's lower z side: 2 and -2 both land
    // 2 units below farm.z.
    const Vec3 landing{farm.x + way.x * SIDEWAYS_SHARE, ResourcePickup::TOSS_LANDING_HEIGHT, farm.z - std::abs(way.z)};
    pickup->TossTo(landing);
}

void StruckFarm::Strike(bool isProducing, GlobalDefines::EResourceType resourceType) {
    // With the default capacity of 10, nine waiting pickups count as full, and a yielding blow
    // then gets the dry response.
    if (isProducing && !_pIsFull()) {
        _react->Bounce(1, false);
        RaftEffects::Spawn(_leaves, GetTransform(), LEAVES_SECONDS);
        return ThrowPickup(resourceType);
    }
    _react->Bounce(engine::random::Range(0.75f, 0.93f), false);
    RaftEffects::Spawn(_dust, GetTransform(), DUST_SECONDS);
    if (engine::random::Value() < CHANCE_OF_LEAVES) RaftEffects::Spawn(_leaves, GetTransform(), LEAVES_SECONDS);
}

void RopeFarm::MakeRope(bool spawnRope) {
    if (spawnRope && !_pIsFull()) {
        RaftEffects::Spawn(_loomFinishedFX, GetTransform(), LOOM_EFFECT_SECONDS);
        _react->Bounce(0.5f, false);
        return ThrowPickup(GlobalDefines::EResourceType::ROPE);
    }
    RaftEffects::Spawn(_dust, GetTransform(), LOOM_EFFECT_SECONDS);
    _react->Bounce(engine::random::Range(0.375f, 0.465f), false);
}

void RopeFarm::OnFrame() {
    // _loomSpinVel carries the rate from frame to frame, so a toggle halfway bends the motion
    // without a jolt.
    _loomSpinSpeed =
        engine::SmoothDamp(_loomSpinSpeed, _canLoom ? 1 : 0, _loomSpinVel, LOOM_SMOOTH_SECONDS, engine::time::Delta());
    _loomWheel->RotateLocal(engine::AngleAxis(engine::time::PHYSICS_STEP * 360 * _loomSpinSpeed, engine::RIGHT));
}
