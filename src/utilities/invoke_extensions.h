#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

// Delayed calls that belong to a component.
namespace Extensions {

using DInvokedFunction = std::function<void()>;

/// In game time. `methodName` is what CancelInvoke knows the call by.
void Invoke(engine::Component& mb, std::string methodName, DInvokedFunction method, float time);
void InvokeRepeating(engine::Component& mb, std::string methodName, DInvokedFunction method, float time,
                     float repeatRate);
void InvokeRepeating(engine::Component& mb, std::string methodName, DInvokedFunction method, float interval);
void CancelInvoke(engine::Component& mb, std::string_view methodName);

// These two are routines: they call at once when there is nothing to wait for, and die with the object's
// deactivation, but not with CancelInvoke.
void Invoke_TimeScaleIndependent(engine::Component& mb, DInvokedFunction method, float time);
void Invoke_AfterFrames(engine::Component& mb, DInvokedFunction method, int frames);

}  // namespace Extensions
