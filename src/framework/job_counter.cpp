#include "framework/job_counter.h"

#include <utility>

namespace VeltoEngine {

void JobCounter::BeginJob(Callback onEnd) {
    if (_count == 0 && _onBegin) _onBegin();
    if (onEnd) _onNextEnd.push_back(std::move(onEnd));
    ++_count;
}

void JobCounter::EndJob() {
    if (_count == 0 || --_count > 0) return;
    for (const Callback& callback : std::exchange(_onNextEnd, {})) callback();
    if (_onEnd) _onEnd();
}

}  // namespace VeltoEngine
