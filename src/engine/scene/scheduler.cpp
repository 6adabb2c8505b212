/*
 * Keeps suspended coroutines as strands and delayed functions as timed calls, and resumes or calls
 * them when they fall due. A strand runs until its coroutine parks itself through `Suspend`, and
 * the frame passes look at it again from there. Stopping or finishing only marks an entry as over;
 * `Sweep` later frees it. This lets routines start and stop others, or themselves, while the lists
 * are being walked.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/core/guarded.h"
#include "engine/core/lasting.h"
#include "engine/core/time.h"

namespace engine::detail {
namespace {

/// Frame lengths are floats, so sixty of them may fall a hair short of a second.
constexpr double TIME_TOLERANCE = 1e-6;

// With a wake time of 1.0, a clock at 0.9999995 already counts as having reached it.
bool HasCome(double time, double now) {
    return now + TIME_TOLERANCE >= time;
}

}  // namespace

Scheduler& Scheduler::Get() {
    return Lasting<Scheduler>();
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
    // Takes the frame out of the Routine, so that the strand alone holds it until Sweep destroys
    // it.
    const auto frame = std::exchange(routine._frame, nullptr);
    RoutineHandle handle = Adopt(frame, frame.promise());
    _strands.back()->owner = owner;
    owner._hasRoutines = true;
    // The routine runs up to its first wait inside this call, so the owner must be set before, or
    // the routine could not stop itself through it.
    Launch(handle);
    return handle;
}

RoutineHandle Scheduler::Adopt(std::coroutine_handle<> frame, PromiseBase& promise) {
    const auto& strand = _strands.emplace_back(std::make_shared<Strand>());
    strand->root = strand->current = frame;
    strand->promise = &promise;
    return RoutineHandle(strand);
}

void Scheduler::Launch(const RoutineHandle& handle) {
    Resume(*handle._strand.lock());
}

void Scheduler::Suspend(std::coroutine_handle<> frame, Wait wait) {
    if (const auto awaited = wait._routine._strand.lock()) awaited->isAwaited = true;
    // Relies on `_running`, so this may be called only from a coroutine that Resume is running.
    _running->current = frame;
    _running->waitingSinceFrame = time::FrameCount();
    _running->wakeTime = time::SinceStart() + wait._seconds;
    _running->wait = std::move(wait);
}

void Scheduler::StopRoutines(Component& owner) {
    if (!std::exchange(owner._hasRoutines, false)) return;
    for (const auto& strand : _strands) {
        if (strand->owner == &owner) strand->isOver = true;
    }
}

void Scheduler::Resume(Strand& strand) {
    // Resumes nest, as when a routine starts another, so the outer strand is put back afterwards.
    Strand* const outer = std::exchange(_running, &strand);
    strand.isRunning = true;
    strand.current.resume();
    strand.isRunning = false;
    _running = outer;
    if (strand.root.done()) Finish(strand);
}

void Scheduler::Finish(Strand& strand) {
    strand.isOver = true;
    if (strand.promise->error) Guarded(strand.owner, [&] { std::rethrow_exception(strand.promise->error); });
    if (!strand.isAwaited) return;
    // Strands that await this one go on at once, in the same frame. Walking by index up to the
    // initial count allows for strands added meanwhile, which may move the vector's storage.
    for (std::size_t i = 0, count = _strands.size(); i < count; ++i) {
        Strand& other = *_strands[i];
        // A running strand is left out, since resuming a coroutine that is not suspended is
        // undefined.
        if (!other.isOver && !other.isRunning && other.wait._routine._strand.lock().get() == &strand) Resume(other);
    }
}

bool Scheduler::IsDue(Strand& strand) {
    const Wait::Kind kind = strand.wait._kind;
    if (kind == Wait::Kind::END_OF_FRAME) return true;
    // A wait begun in frame 7 is not due before frame 8, even one of zero seconds. End-of-frame
    // waits were let through above, so they can end in the frame they began.
    if (strand.waitingSinceFrame == time::FrameCount()) return false;
    if (kind == Wait::Kind::NEXT_FRAME) return true;
    if (kind == Wait::Kind::SECONDS) return HasCome(strand.wakeTime, time::SinceStart());
    try {
        // The condition is the routine's own code and may stop the routine, hence the second look
        // at `isOver`. If it throws, the strand ends.
        return strand.wait.await_ready() && !strand.isOver;
    } catch (...) {
        strand.isOver = true;
        ReportException(strand.owner.Get());
        return false;
    }
}

void Scheduler::ResumeDue(std::initializer_list<Wait::Kind> kinds) {
    // Each strand is visited once per pass, so a routine that waits for the end of the frame in a
    // loop does not keep the pass going.
    for (std::size_t i = 0, count = _strands.size(); i < count; ++i) {
        Strand& strand = *_strands[i];
        if (strand.isOver || std::ranges::find(kinds, strand.wait._kind) == kinds.end()) continue;
        if (IsDue(strand)) Resume(strand);
    }
}

void Scheduler::AddCall(Ref<const Object> owner, std::string name, float seconds, float repeatSeconds,
                        std::function<void()> call) {
    // Held by pointer, so that a call in progress keeps its place in memory when it adds others.
    _calls.push_back(std::make_unique<TimedCall>(
        TimedCall{owner, std::move(name), time::SinceStart() + seconds, repeatSeconds, std::move(call)}));
}

void Scheduler::CancelCalls(const Object& owner, std::optional<std::string_view> name) {
    for (const auto& each : _calls) {
        if (each->owner == &owner && (!name || each->name == *name)) each->isOver = true;
    }
}

bool Scheduler::IsCallPending(const Object& owner, std::string_view name) const {
    return std::ranges::any_of(
        _calls, [&](const auto& each) { return !each->isOver && each->owner == &owner && each->name == name; });
}

void Scheduler::RunTimedCalls() {
    for (std::size_t i = 0, count = _calls.size(); i < count; ++i) {
        TimedCall& each = *_calls[i];
        if (each.isOver || !each.owner || !HasCome(each.dueTime, time::SinceStart())) continue;
        // Settled before the call runs, so that a call can cancel itself, and a single call no
        // longer counts as pending within it.
        each.isOver = each.repeatSeconds <= 0;
        // Keeps the beat after a small delay but drops missed repeats: due at 10 and repeating
        // every 0.5, a call run at 10.1 is next due at 10.5, and one run at 12 is next due at 12.
        each.dueTime = std::max(each.dueTime + each.repeatSeconds, time::SinceStart());
        Guarded(each.owner, each.call);
    }
}

void Scheduler::RunFrame() {
    ResumeDue({Wait::Kind::NEXT_FRAME, Wait::Kind::CONDITION, Wait::Kind::ROUTINE});
    ResumeDue({Wait::Kind::SECONDS});
    RunTimedCalls();
}

void Scheduler::RunEndOfFrame() {
    ResumeDue({Wait::Kind::END_OF_FRAME});
}

// Must not be called from inside a routine that is over, as destroying a coroutine that is not
// suspended is undefined.
void Scheduler::Sweep() {
    // The frames go only once the list is in order again: their locals' destructors may start or stop routines.
    std::vector<std::coroutine_handle<>> frames;
    std::erase_if(_strands, [&](const auto& strand) {
        if (strand->isOver) frames.push_back(strand->root);
        return strand->isOver;
    });
    for (const auto frame : frames) frame.destroy();
    // Calls whose owner is gone are dropped here too, without having been cancelled.
    std::erase_if(_calls, [](const auto& each) { return each->isOver || !each->owner; });
}

void Scheduler::StopEverything() {
    for (const auto& strand : _strands) strand->isOver = true;
    _calls.clear();
    Sweep();
}

}  // namespace engine::detail
