#pragma once

#include "engine/core/ref.h"

namespace engine {

/// Thrown out of a load that a quit stopped (StopLoadOnQuit). It is no std::exception, so that nothing that catches
/// failures takes it for one, and what runs game code drops it without a word.
struct LoadStopped {};

/// Logs the exception being handled as one error that names `culprit`, which may be null; a LoadStopped goes unsaid.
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
