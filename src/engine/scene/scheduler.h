#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine::detail {

/// A started routine or sequence, together with the routines that it is awaiting.
struct Strand {
    /// None for a sequence.
    Ref<Component> owner;
    std::coroutine_handle<> root;
    PromiseBase* promise = nullptr;
    /// The innermost coroutine, which is the one to resume.
    std::coroutine_handle<> current;

    Wait wait{Wait::Kind::NEXT_FRAME};
    std::int64_t waitingSinceFrame = 0;
    double wakeTime = 0;
    bool isRunning = false;
    bool isOver = false;
    bool isAwaited = false;
};

/// Runs the work that components put off: routines, sequences and timed calls, each kind in the order it began.
class Scheduler {
public:
    static Scheduler& Get();

    RoutineHandle Start(Component& owner, Routine routine);
    /// Takes over a sequence's frame. It runs at Launch.
    RoutineHandle Adopt(std::coroutine_handle<> frame, PromiseBase& promise);
    void Launch(const RoutineHandle& handle);
    /// Parks the running strand at `frame`.
    void Suspend(std::coroutine_handle<> frame, Wait wait);
    void StopRoutines(Component& owner);

    void AddCall(Ref<const Object> owner, std::string name, float seconds, float repeatSeconds,
                 std::function<void()> call);
    /// No name means all of the owner's.
    void CancelCalls(const Object& owner, std::optional<std::string_view> name);
    bool IsCallPending(const Object& owner, std::string_view name) const;

    /// Routines waiting for a frame or a condition, then those waiting for a time, then timed calls.
    void RunFrame();
    void RunEndOfFrame();
    /// Frees what is over. Until then a frame stays in memory, so that a routine can end its own life.
    void Sweep();
    void StopEverything();

private:
    struct TimedCall {
        Ref<const Object> owner;
        std::string name;
        double dueTime;
        /// 0 for a call made once.
        float repeatSeconds;
        std::function<void()> call;
        bool isOver = false;
    };

    static bool IsDue(Strand& strand);
    void ResumeDue(std::initializer_list<Wait::Kind> kinds);
    void Resume(Strand& strand);
    void Finish(Strand& strand);
    void RunTimedCalls();

    std::vector<std::shared_ptr<Strand>> _strands;
    std::vector<std::unique_ptr<TimedCall>> _calls;
    Strand* _running = nullptr;
};

}  // namespace engine::detail
