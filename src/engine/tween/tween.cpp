/*
 * Keeps every started tween in one list and steps that list once per Advance call. StartTween
 * appends an entry, and the handle methods reach it through a weak pointer to change its settings.
 * Advance first drops what has ended, then lets AdvanceOne build the writer on a tween's first
 * step and feed it eased progress. Killing or completing only marks the status, and the entry
 * leaves the list at the next Advance, so writers and callbacks may end tweens while the loop
 * runs.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/guarded.h"
#include "engine/scene/transform.h"
#include "engine/tween/running_tween.h"

namespace engine {
namespace {

using detail::RunningTween;
using Status = RunningTween::Status;

/// Frame times that should add up to a tween's length may fall short by rounding.
constexpr double TIME_TOLERANCE = 1e-5;

/// In order of starting, which is what lets the later of two win.
std::vector<std::shared_ptr<RunningTween>> tweens;

void DropEnded() {
    std::erase_if(tweens, [](const auto& tween) {
        if (tween->IsRunning()) return false;
        // A follower can keep an ended tween alive through `previous`, so the writer and what it
        // captured are released here instead of waiting for the destructor.
        tween->write = nullptr;
        return true;
    });
}

double TotalSeconds(const RunningTween& tween) {
    return static_cast<double>(tween.seconds) * tween.runs;
}

bool HasReachedEnd(const RunningTween& tween) {
    if (tween.seconds == 0) return true;
    // FOREVER is negative and would give a negative total, so it is ruled out before the times are
    // compared.
    return tween.runs != Tween::FOREVER && tween.elapsed + TIME_TOLERANCE >= TotalSeconds(tween);
}

/// The time within the current run, from 0 to 1.
float RunTime(const RunningTween& tween) {
    const bool isYoYo = tween.looping == Looping::YO_YO;
    // An even number of yo-yo runs ends back at the start: 2 runs end on 0, 3 runs on 1.
    if (HasReachedEnd(tween)) return isYoYo && tween.runs % 2 == 0 ? 0 : 1;
    const double runs = tween.elapsed / tween.seconds;
    // After 1.25 runs, RESTART gives 0.25, while YO_YO gives 1 - |1.25 - 1| = 0.75, a quarter of
    // the way back.
    return static_cast<float>(isYoYo ? 1 - std::abs(std::fmod(runs, 2.0) - 1) : std::fmod(runs, 1.0));
}

void AdvanceOne(RunningTween& tween, double seconds) {
    if (tween.previous) {
        if (tween.previous->status != Status::COMPLETED) return;
        // The follower gets the time its predecessor ran over, not the whole frame: a 1 s tween
        // that stopped at 1.02 s hands on 0.02 s. The tolerance can complete a tween slightly
        // early, hence the floor of zero.
        seconds = std::max(0.0, tween.previous->elapsed - TotalSeconds(*tween.previous));
        tween.previous.reset();
    }
    if (!tween.write) tween.write = tween.begin(tween);
    tween.elapsed += seconds;
    tween.write(Eased(tween.ease, RunTime(tween)));
    // The write itself may have killed the tween or destroyed its target, and then it must not
    // complete.
    if (!HasReachedEnd(tween) || !tween.IsRunning()) return;
    // Set before the callback, so that IsDone is already true inside it and a throwing callback
    // cannot turn the tween into a killed one.
    tween.status = Status::COMPLETED;
    if (tween.onComplete) tween.onComplete();
}

// Walks back only. Later tweens of the sequence stop too, because IsRunning is false behind a
// killed predecessor.
void KillSequence(RunningTween& last) {
    for (RunningTween* tween = &last; tween; tween = tween->previous.get()) {
        if (tween->status == Status::RUNNING) tween->status = Status::KILLED;
    }
}

}  // namespace

bool RunningTween::IsRunning() const {
    if (status != Status::RUNNING || !target) return false;
    return !previous || previous->status == Status::COMPLETED || previous->IsRunning();
}

Tween detail::StartTween(const Object& target, float seconds, std::function<TweenWriter(const RunningTween&)> begin) {
    const auto& tween = tweens.emplace_back(std::make_shared<RunningTween>());
    tween->target = target;
    // A negative or NaN length becomes 0, and such a tween completes on its first step.
    tween->seconds = seconds > 0 ? seconds : 0;
    tween->begin = std::move(begin);
    return Tween(tween);
}

Tween Tween::SetEase(Ease ease) const {
    if (const auto tween = _running.lock()) tween->ease = ease;
    return *this;
}

Tween Tween::SetLoops(int count, Looping looping) const {
    if (const auto tween = _running.lock()) {
        tween->runs = count < 0 ? FOREVER : std::max(count, 1);
        tween->looping = looping;
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (const auto tween = _running.lock(); tween && tween->IsRunning()) tween->onComplete = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(const Object& owner, std::function<void()> callback) const {
    return OnComplete([owner = Ref<const Object>(owner), callback = std::move(callback)] {
        if (owner) Guarded(owner, callback);
    });
}

Tween Tween::Then(Tween next) const {
    const auto first = _running.lock();
    const auto second = next._running.lock();
    // Only a later tween may wait for an earlier one, so that a sequence can never wait for itself.
    if (second && std::ranges::find(tweens, first) < std::ranges::find(tweens, second)) second->previous = first;
    return next;
}

bool Tween::IsDone() const {
    const auto tween = _running.lock();
    return !tween || !tween->IsRunning();
}

void Tween::Kill() const {
    if (const auto tween = _running.lock()) KillSequence(*tween);
}

void tween::Kill(const Object& target) {
    for (const auto& tween : tweens) {
        if (tween->target == &target) KillSequence(*tween);
    }
}

bool tween::IsTweening(const Object& target) {
    return std::ranges::any_of(tweens,
                               [&](const auto& tween) { return tween->target == &target && tween->IsRunning(); });
}

void tween::KillAll() {
    for (const auto& tween : tweens) KillSequence(*tween);
}

void tween::ShiftWith(const Transform& root, Vec3 offset) {
    for (const auto& tween : tweens) {
        const auto* transform = dynamic_cast<const Transform*>(tween->target.Get());
        if (transform && transform->IsUnder(root)) tween->worldShift += offset;
    }
}

void tween::Advance(float seconds) {
    DropEnded();
    // Tweens that a completion callback starts are added behind `count` and wait for the next frame.
    for (size_t i = 0, count = tweens.size(); i < count; ++i) {
        // Refers to the tween, not to its slot in the vector, which may move when a callback
        // starts another tween.
        RunningTween& tween = *tweens[i];
        if (!tween.IsRunning()) continue;
        try {
            AdvanceOne(tween, seconds);
        } catch (...) {
            ReportException(tween.target.Get());
            KillSequence(tween);
        }
    }
}

}  // namespace engine
