/*
 * Runs a callback later on behalf of a component. The named calls are handed to the component's
 * own scheduler, which can cancel them by name; the other two start a coroutine that checks a
 * clock or the frame counter once per frame.
 */
#include "utilities/invoke_extensions.h"

#include "engine/core/time.h"

namespace Extensions {
namespace {

// The parameters are taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the first wait.
engine::Routine _Invoke_TimeScaleIndependent(DInvokedFunction method, float time) {
    // Real time goes on while game time is slowed or stopped. The call comes on the first check at
    // or after the deadline, so it can be late by a frame.
    const double startTime = engine::time::RealSinceStart();
    while (engine::time::RealSinceStart() < startTime + time) co_await engine::NextFrame();
    method();
}

engine::Routine _Invoke_AfterFrames(DInvokedFunction method, int frames) {
    // Started on frame 100 with 3 frames, the call comes on frame 103.
    const int64_t startFrame = engine::time::FrameCount();
    while (engine::time::FrameCount() < startFrame + frames) co_await engine::NextFrame();
    method();
}

}  // namespace

void Invoke(engine::Component& mb, std::string methodName, DInvokedFunction method, float time) {
    mb.CallAfter(std::move(methodName), time, std::move(method));
}

void InvokeRepeating(engine::Component& mb, std::string methodName, DInvokedFunction method, float time,
                     float repeatRate) {
    mb.CallRepeating(std::move(methodName), time, repeatRate, std::move(method));
}

void InvokeRepeating(engine::Component& mb, std::string methodName, DInvokedFunction method, float interval) {
    // The interval is also the first delay: 2 means calls at 2, 4, 6 and so on.
    InvokeRepeating(mb, std::move(methodName), std::move(method), interval, interval);
}

void CancelInvoke(engine::Component& mb, std::string_view methodName) {
    mb.CancelCalls(methodName);
}

void Invoke_TimeScaleIndependent(engine::Component& mb, DInvokedFunction method, float time) {
    mb.StartRoutine(_Invoke_TimeScaleIndependent(std::move(method), time));
}

void Invoke_AfterFrames(engine::Component& mb, DInvokedFunction method, int frames) {
    mb.StartRoutine(_Invoke_AfterFrames(std::move(method), frames));
}

}  // namespace Extensions
