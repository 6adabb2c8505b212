/*
 * Connects coroutines to the scheduler: waits suspend into it, and a sequence registers with it
 * and starts through it. Handles hold their strand weakly, so they never keep one alive.
 */
#include "engine/scene/routine.h"

#include "engine/scene/scheduler.h"

namespace engine {

bool RoutineHandle::IsDone() const {
    const auto strand = _strand.lock();
    // A strand that no longer exists counts as done, just like one marked as over.
    return !strand || strand->isOver;
}

void RoutineHandle::Stop() const {
    if (const auto strand = _strand.lock()) strand->isOver = true;
}

bool Wait::await_ready() const {
    // A condition that already holds lets the coroutine run on without suspending. Timed and frame
    // waits always suspend, even for 0 seconds.
    if (_kind == Kind::CONDITION) return _condition();
    return _kind == Kind::ROUTINE && _routine.IsDone();
}

void Wait::await_suspend(std::coroutine_handle<> frame) {
    detail::Scheduler::Get().Suspend(frame, std::move(*this));
}

Wait NextFrame() {
    return Wait(Wait::Kind::NEXT_FRAME);
}

Wait EndOfFrame() {
    return Wait(Wait::Kind::END_OF_FRAME);
}

Wait Seconds(float seconds) {
    return Wait(Wait::Kind::SECONDS, seconds);
}

Wait Until(std::function<bool()> condition) {
    return Wait(std::move(condition));
}

Sequence Sequence::Promise::get_return_object() {
    // Runs before the initial suspend, whose Launch reads this handle from the promise.
    handle = detail::Scheduler::Get().Adopt(std::coroutine_handle<Promise>::from_promise(*this), *this);
    return Sequence(handle);
}

void Sequence::Promise::Launch::await_suspend(std::coroutine_handle<Promise> frame) const {
    detail::Scheduler::Get().Launch(frame.promise().handle);
}

}  // namespace engine
