/*
 * Moves the wheel visuals by RaftMotion, which is read anew each frame. WheelSpinner turns while
 * the raft moves. WheelTrail hands its wake to the raft at creation, then lengthens it as the raft
 * travels, and a stop only pauses the growth.
 */
#include "audio/visuals/wheels.h"

#include "audio/fidelity/fidelity_facade.h"
#include "audio/visuals/raft_motion.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER(WheelSpinner);
ENGINE_REGISTER(WheelTrail);

namespace {

constexpr float WAKE_WIDTH = 0.25f;
constexpr float WAKE_HEIGHT = 2;
constexpr float WAKE_GROWTH_PER_UNIT = 0.01f;

}  // namespace

void WheelSpinner::OnFrame() {
    if (!RaftMotion::Current().isMoving) return;
    GetTransform().RotateWorld(engine::AngleAxis(engine::time::Delta() * _speed, engine::RIGHT));
}

void WheelTrail::OnCreate() {
    if (const auto raft = RaftMotion::Current().raft) _trail->SetParent(raft);
    _isSafeHaven = GetTransform().Root().Name().starts_with("SafeHaven");
    if (FidelityFacade::_pExists() && FidelityFacade::_pInstance()->_pIsLowFidelity()) {
        _axel->SetActive(_isSafeHaven);
        _particles->SetActive(false);
    }
}

void WheelTrail::OnFrame() {
    const RaftMotion motion = RaftMotion::Current();
    if (!motion.raft) return;
    if (_isSafeHaven) {
        _particles->SetActive(false);
        // The wake went to the raft of the moment, which this wheel may outlive.
        if (_trail) _trail->Owner().SetActive(false);
        return;
    }
    _axel->SetActive(!motion.isMoving && !motion.isAtHomeSafeArea);
    // The length is tested before the step, so the last step may pass the cap by one frame's
    // growth.
    if (motion.isMoving && _currentZ < MAX_SCALE_Z) Grow(motion.speed);
}

void WheelTrail::Grow(float raftSpeed) {
    _particles->SetActive(true);
    // At a raft speed of 10 this adds 0.1 a second, so the wake needs 15 seconds to reach 1.5.
    _currentZ += engine::time::Delta() * raftSpeed * WAKE_GROWTH_PER_UNIT;
    if (_trail) _trail->SetLocalScale({WAKE_WIDTH, WAKE_HEIGHT, _currentZ});
}
