#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/ref.h"

namespace engine {

class Routine;
class Sequence;

namespace detail {
struct Strand;
class Scheduler;
}  // namespace detail

/// Names a started routine or sequence. Awaiting it waits until that has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;

    /// True for a handle that names nothing.
    bool IsDone() const;
    /// True while it runs.
    explicit operator bool() const { return !IsDone(); }
    /// A routine that stops itself still runs on to its next wait.
    void Stop() const;

private:
    friend class detail::Scheduler;
    explicit RoutineHandle(std::weak_ptr<detail::Strand> strand) : _strand(std::move(strand)) {}

    std::weak_ptr<detail::Strand> _strand;
};

/// What a routine waits for. Made by the functions below.
class Wait {
public:
    enum class Kind { NEXT_FRAME, END_OF_FRAME, SECONDS, CONDITION, ROUTINE };

    explicit Wait(Kind kind, double seconds = 0) : _kind(kind), _seconds(seconds) {}
    explicit Wait(std::function<bool()> condition) : _kind(Kind::CONDITION), _condition(std::move(condition)) {}
    explicit Wait(RoutineHandle routine) : _kind(Kind::ROUTINE), _routine(std::move(routine)) {}

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> frame);
    void await_resume() const {}

private:
    friend class detail::Scheduler;

    Kind _kind;
    double _seconds = 0;
    std::function<bool()> _condition;
    RoutineHandle _routine;
};

Wait NextFrame();
Wait EndOfFrame();
/// In game time. Even 0 waits for a later frame.
Wait Seconds(float seconds);
/// Tests the condition at once, then once a frame. Capture only `this`, references, Refs and numbers: GCC 12 destroys
/// other captures twice when the lambda is written inside a co_await.
Wait Until(std::function<bool()> condition);

namespace detail {

template <class T>
concept Finishes = requires(const T& work) {
    { work.IsDone() } -> std::same_as<bool>;
};

/// What both kinds of coroutine may await: a Wait, a Routine (which then runs as part of the awaiting one), a
/// RoutineHandle or Sequence, or any copyable handle with IsDone(), such as a tween or a scene load.
struct PromiseBase {
    class Nested;

    /// Hands control back to the awaiting coroutine, if there is one.
    struct Return {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept { return caller; }
        void await_resume() const noexcept {}

        std::coroutine_handle<> caller;
    };

    Return final_suspend() noexcept { return {caller}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    Wait await_transform(Wait wait) { return wait; }
    Nested await_transform(Routine routine);
    template <Finishes Work>
    Wait await_transform(Work work) {
        if constexpr (std::is_base_of_v<RoutineHandle, Work>) {
            return Wait(RoutineHandle(work));
        } else {
            return Until([work] { return work.IsDone(); });
        }
    }

    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr error;
};

}  // namespace detail

/// A coroutine owned by a component. It does nothing until given to Component::StartRoutine or awaited by another,
/// and dies with the deactivation or destruction of its object. Take parameters by value, and never make a
/// capturing lambda a coroutine.
class [[nodiscard]] Routine {
public:
    struct promise_type : detail::PromiseBase {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
    };

    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
    ~Routine() {
        if (_frame) _frame.destroy();
    }

private:
    friend class detail::Scheduler;
    friend class detail::PromiseBase::Nested;
    explicit Routine(std::coroutine_handle<promise_type> frame) : _frame(frame) {}

    std::coroutine_handle<promise_type> _frame;
};

/// A coroutine that starts when it is called and outlives its starter and even the scene. It is therefore a free or
/// static function that holds only values and Refs: `static Sequence Close(Ref<Door> self)`.
class Sequence : public RoutineHandle {
public:
    struct Promise;

private:
    explicit Sequence(RoutineHandle handle) : RoutineHandle(std::move(handle)) {}
};

struct Sequence::Promise : detail::PromiseBase {
    /// Runs the body to its first wait, under the scheduler, before the call returns.
    struct Launch {
        bool await_ready() const { return false; }
        void await_suspend(std::coroutine_handle<Promise> frame) const;
        void await_resume() const {}
    };

    Sequence get_return_object();
    Launch initial_suspend() { return {}; }

    RoutineHandle handle;
};

class detail::PromiseBase::Nested {
public:
    explicit Nested(Routine routine) : _routine(std::move(routine)) {}

    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) {
        _routine._frame.promise().caller = awaiting;
        return _routine._frame;
    }
    void await_resume() const {
        if (const auto& thrown = _routine._frame.promise().error) std::rethrow_exception(thrown);
    }

private:
    Routine _routine;
};

inline detail::PromiseBase::Nested detail::PromiseBase::await_transform(Routine routine) {
    return Nested(std::move(routine));
}

}  // namespace engine

template <class... Parameters>
struct std::coroutine_traits<engine::Sequence, Parameters...> {
    static_assert(!(... || (std::is_reference_v<Parameters> || std::is_pointer_v<Parameters>)),
                  "A Sequence outlives its caller: make it static and pass it values and Refs");
    using promise_type = engine::Sequence::Promise;
};
