#pragma once

#include <functional>
#include <vector>

namespace VeltoEngine {

/// Counts outstanding jobs, and reports when the first begins and when the last ends. Callbacks may begin new jobs.
class JobCounter {
public:
    using Callback = std::function<void()>;

    JobCounter(Callback onBegin, Callback onEnd) : _onBegin(std::move(onBegin)), _onEnd(std::move(onEnd)) {}
    explicit JobCounter(Callback onEnd = {}) : _onEnd(std::move(onEnd)) {}

    bool _pHasJobs() const { return _count > 0; }
    /// `onEnd` is called once, when the count next returns to 0.
    void BeginJob(Callback onEnd = {});
    void EndJob();

private:
    int _count = 0;
    Callback _onBegin;
    Callback _onEnd;
    std::vector<Callback> _onNextEnd;
};

}  // namespace VeltoEngine
