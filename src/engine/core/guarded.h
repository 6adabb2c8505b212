#pragma once

#include "engine/core/ref.h"

namespace engine {

/// Logs the exception being handled as one error that names `culprit`, which may be null.
void ReportException(const Object* culprit);
/// True while ReportException is logging, so that a log listener can tell an exception from another error.
bool IsReportingException();

/// Runs game code for `owner`. An exception is logged, and goes no further.
template <class Work>
void Guarded(Ref<const Object> owner, Work&& work) {
    try {
        work();
    } catch (...) {
        ReportException(owner.Get());
    }
}

}  // namespace engine
