/*
 * Runs the claw's cycle of waiting, grabbing and dropping. OnFrame gathers time while the claw is
 * free to work, then turns the tuned rate into a number of pickups and an extra pause for the Grab
 * routine. Grab draws the pickups by weighted chance, hangs them on the carry point and lowers
 * them one after another. _isGrabbingResource holds the timer back while a grab is under way.
 */
#include "raft/stations/claw.h"

#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/reflection/type_of.h"
#include "engine/tween/tween.h"
#include "game/tuning/zephal_mapping.h"
#include "raft/economy/resource_pickup.h"
#include "ui/tutorial/ftue_controller.h"

using GlobalDefines::EResourceType;

namespace {

constexpr float INTERVALS_PER_GRAB = 3;
constexpr float SLOWEST_RATE = 0.0625f;
constexpr float FASTEST_RATE = 3;
/// What a rate between two whole numbers costs in waiting, for a whole step.
constexpr float PAUSE_SECONDS = 10;
constexpr float SECONDS_TO_CATCH = 1.75f;
constexpr float SECONDS_TO_FALL = 0.25f;

}  // namespace

ENGINE_REGISTER(Claw);

void Claw::Initialise() {
    const auto& tuning = GameManager::ZephalMapping::Get();
    int total = 0;
    for (ResourceItem& item : _resourceItems) {
        if (item._resourceType == EResourceType::WOOD) item._chance = tuning.percent_wood_drop_weight;
        if (item._resourceType == EResourceType::METAL) item._chance = tuning.percent_metal_drop_weight;
        if (item._resourceType == EResourceType::ROPE) item._chance = tuning.percent_rope_drop_weight;
        total += engine::ToInt(item._chance);
    }
    // With all weights at zero this avoids a division by zero, and DrawPickup then finds nothing
    // to give.
    if (total <= 0) return;
    // Rescales the weights to percentages: 5, 3 and 2 total 10, are divided by 0.1 and become 50,
    // 30 and 20. The 100.0 keeps the division from being done in whole numbers.
    for (ResourceItem& item : _resourceItems) item._chance /= total / 100.0;
}

void Claw::OnFrame() {
    if (!IsBuilt() || !GameManager::IsRaftMoving() || _pIsFull() || _isGrabbingResource) return;
    _timer += engine::time::Delta();
    if (_timer < INTERVALS_PER_GRAB * _interval) return;
    // The tutorial gets one pickup with no added pause, whatever the tuned rate.
    if (FtueController::_pIsFtueActive()) return GrabResource(1, 0);

    // The lower bound also keeps 1 / rate finite below: at 0.0625 the pause is (16 - 1) * 10 = 150
    // seconds.
    const float rate =
        engine::Clamp(GameManager::ZephalMapping::Get().claw_resource_collection_rate, SLOWEST_RATE, FASTEST_RATE);
    const float lifts = std::ceil(rate);
    // A rate of 2.5 lifts 3 and pauses (3 - 2.5) * 10 = 5 seconds; a rate of 0.5 lifts 1 and
    // pauses (2 - 1) * 10 = 10; a whole rate has no pause.
    GrabResource(engine::ToInt(lifts), (rate < 1 ? 1 / rate - 1 : lifts - rate) * PAUSE_SECONDS);
}

void Claw::GrabResource(int resourcesGrabbed, float pauseTime) {
    if (_animator) StartRoutine(Grab(resourcesGrabbed, pauseTime));
}

engine::Routine Claw::Grab(int count, float pauseTime) {
    // Set before the pause, or OnFrame would start another grab on the next frame, as the timer is
    // still past its limit.
    _isGrabbingResource = true;
    if (pauseTime > 0) co_await engine::Seconds(pauseTime);
    _timer = 0;
    _animator->SetInt(GlobalDefines::ANIM_CLAW_POS_INDEX, _positionIndex);
    _animator->SetTrigger(GlobalDefines::ANIM_CLAW_GRAB);
    _positionIndex = (_positionIndex + 1) % MAX_ANIM_POSITIONS;
    co_await engine::Seconds(SECONDS_TO_CATCH);

    std::vector<engine::Ref<ResourcePickup>> haul;
    for (int i = 0; i < count; ++i) {
        const engine::Ref<ResourcePickup> pickup = DrawPickup();
        // A draw can come up empty, so the haul may be smaller than `count`.
        if (!pickup) continue;
        Lift(*pickup, *_resourceCarryPoint, engine::Vec3(0));
        haul.push_back(pickup);
    }
    co_await engine::Seconds(ANIM_DROP_TIMINGS[_positionIndex]);

    // The loop below would not run for an empty haul, and the flag would stay set and stop the
    // claw for good.
    if (haul.empty()) _isGrabbingResource = false;
    for (const engine::Ref<ResourcePickup>& pickup : haul) {
        co_await Drop(pickup);
        _isGrabbingResource = false;
    }
}

engine::Routine Claw::Drop(engine::Ref<ResourcePickup> pickup) {
    LevelOut(*pickup, SECONDS_TO_FALL);
    // Awaited, so a haul of three takes three falls of 0.25 seconds in turn, and each pickup is
    // released after its own fall.
    co_await engine::tween::MoveY(pickup->GetTransform(), REST_HEIGHT, SECONDS_TO_FALL).SetEase(engine::Ease::LINEAR);
    Release(*pickup);
}

engine::Ref<ResourcePickup> Claw::DrawPickup() const {
    if (FtueController::_pIsFtueActive()) return ResourcePickup::Allocate(EResourceType::WOOD);
    const double drawn = engine::random::Value();
    double sum = 0;
    for (const ResourceItem& item : _resourceItems) {
        sum += item._chance / 100;
        // Walks the running total: with 50, 30 and 20 and a draw of 0.6, the first sum of 0.5 is
        // passed over and the second, 0.8, is taken.
        if (sum <= drawn) continue;
        const auto instance = item.AllocateFromPool();
        return instance ? instance->GetComponent<ResourcePickup>() : nullptr;
    }
    // Reached when the list is empty or when rounding leaves the full sum at or just below the
    // draw.
    return nullptr;
}
