/*
 * Carries one icon from Begin to Land: a delay, an optional hop, then a tweened jump to the
 * destination. Landing releases the effect, delivers the callback and hands the icon back to its
 * pool. Land and OnReturnToPool both go through Deliver, so whichever comes first runs the
 * callback and the other finds none.
 */
#include "ui/hud/ui_from_to_mover.h"

#include "engine/animation/clip_player.h"
#include "engine/math/random.h"
#include "engine/reflection/type_of.h"

using engine::Vec3;
namespace tween = engine::tween;

namespace {

/// From the start of the burst to the start of the flight, however long the burst is.
constexpr float MOVE_DELAY = 0.2f;
constexpr float MAX_BURST_SIDEWAYS = 0.15f;
constexpr float BURST_PUNCH = 0.5f;
constexpr float BURST_PUNCH_SECONDS = 0.25f;
constexpr float MAX_JUMP_POWER = 0.1f;

}  // namespace

ENGINE_REGISTER(UIFromToMover);

void UIFromToMover::Begin(ScreenLayerEffects::EMoverType type, Vec3 origin, Vec3 destination, float speed, float delay,
                          float initialUpVelocity, float initialUpDuration, Action onComplete) {
    _type = type;
    _onComplete = std::move(onComplete);
    if (!_rect) return Deliver();
    GetTransform().SetPosition(origin);
    StartRoutine(Fly(destination, speed, delay, initialUpVelocity, initialUpDuration));
}

engine::Routine UIFromToMover::Fly(Vec3 destination, float speed, float delay, float upVelocity, float upDuration) {
    co_await engine::Seconds(delay);
    if (upVelocity > 0 && upDuration > 0) {
        Burst(upVelocity, upDuration);
        co_await engine::Seconds(MOVE_DELAY);
    }
    const float power = engine::random::Range(-MAX_JUMP_POWER, MAX_JUMP_POWER);
    tween::Jump(GetTransform(), destination, power, 1, speed).SetEase(engine::Ease::LINEAR).OnComplete(*this, [this] {
        Land();
    });
}

void UIFromToMover::Burst(float upVelocity, float upDuration) {
    engine::Transform& icon = GetTransform();
    const float rightAmount = engine::random::Range(-MAX_BURST_SIDEWAYS, MAX_BURST_SIDEWAYS);
    // Ends any tween still on the icon, so that it does not pull against the hop.
    tween::Kill(icon);
    // Despite its name, upVelocity acts as a distance: 2 with a duration of 0.5 moves the icon by
    // twice its up vector, not once.
    const engine::Tween hop =
        tween::Move(icon, icon.Position() + icon.Right() * rightAmount + icon.Up() * upVelocity, upDuration);
    hop.Then(tween::PunchScale(icon, icon.LocalScale() * BURST_PUNCH, BURST_PUNCH_SECONDS));
}

void UIFromToMover::Land() {
    if (_pfx) {
        // Under the icon's parent the effect can play on after the icon has gone back to the pool.
        // OnAllocatedFromPool attaches it again.
        _pfx->GetTransform().SetParent(GetTransform().Parent());
        _pfx->Owner().SetActive(true);
        _pfx->Play();
    }
    Deliver();
    // The callback may have hidden the layer, which takes every icon back.
    if (Owner().IsActiveSelf()) ScreenLayerEffects::_pInstance()->ReturnToPool(Owner(), _type);
}

void UIFromToMover::Deliver() {
    // The callback is taken out before it runs, so if it hides the layer and Deliver is entered
    // again through OnReturnToPool, nothing runs twice.
    if (const Action onComplete = std::exchange(_onComplete, nullptr)) engine::Guarded(this, onComplete);
}

void UIFromToMover::OnInstantiated(PrefabPool& /*pool*/) {
    _rect = GetComponent<engine::UiRect>();
}

void UIFromToMover::OnAllocatedFromPool() {
    // A flight cut short during the scale punch can leave the icon at an odd size.
    GetTransform().SetLocalScale(Vec3(1));
    if (!_pfx) return;
    _pfx->Owner().SetActive(false);
    _pfx->GetTransform().SetParent(GetTransform());
    _pfx->GetTransform().SetLocalPose({}, {}, Vec3(1));
}

void UIFromToMover::OnReturnToPool() {
    // The routine and tweens stop first, so that a cancelled flight cannot reach Land after the
    // icon has been handed out again.
    StopAllRoutines();
    tween::Kill(GetTransform());
    Deliver();
}
