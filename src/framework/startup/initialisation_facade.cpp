/*
 * Collects the start-up jobs found on its child objects and feeds them to a job manager that is
 * updated every frame. The start callback stamps the time, which also permits jobs to start, and
 * then queues the children. Each job is registered with its dependencies before it is enabled.
 * When the manager reports that all jobs have finished, the facade raises its own event for those
 * waiting.
 */
#include "framework/startup/initialisation_facade.h"

#include <algorithm>
#include <charconv>

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"

namespace {

constexpr bool DO_DEBUG = false;

template <class... Args>
void Log(fmt::format_string<const Args&...> format, const Args&... args) {
    if (DO_DEBUG) engine::LogMessage(fmt::format(format, args...));
}

bool IsNumbered(std::string_view name) {
    return !name.empty() && name[0] >= '0' && name[0] <= '9';
}

/// The dotted numbers that a name begins with, less trailing zeros; none for an unnumbered name, which sorts first.
std::optional<std::vector<unsigned>> NumberPrefix(engine::Ref<InitialisationObject> object) {
    const std::string& name = object->Name();
    if (!IsNumbered(name)) return std::nullopt;
    std::vector<unsigned> numbers;
    // "1.2 Pools" reads 1, steps over the dot, reads 2 and stops at the space, giving {1, 2};
    // "1.0" ends up as {1}. Where no digits follow a dot, the added 0 stays. The string's closing
    // null ends the loop at the latest.
    for (const char* next = name.c_str();; ++next) {
        next = std::from_chars(next, name.c_str() + name.size(), numbers.emplace_back(0)).ptr;
        if (*next != '.') break;
    }
    while (!numbers.empty() && numbers.back() == 0) numbers.pop_back();
    return numbers;
}

}  // namespace

ENGINE_REGISTER(InitialisationFacade);

void InitialisationFacade::OnInitialise() {
    using IJob = JobManager::IJob;
    _jobManager._pOnJobStarting.Subscribe(this, [](IJob& job) { Log("Starting job '{}'", job._pName()); });
    _jobManager._pOnJobStarted.Subscribe(this, [](IJob& job) { Log("Job '{}' started", job._pName()); });
    _jobManager._pOnJobFinished.Subscribe(this, [](IJob& job) { Log("Job '{}' finished", job._pName()); });
    _jobManager._pOnAllJobsFinished.Subscribe(this, &InitialisationFacade::OnAllJobsFinished);
}

void InitialisationFacade::OnStart() {
    // _pCanStartJobs() is false until this is above zero, so jobs queued before the start callback
    // are held back.
    _queueStartTime = static_cast<float>(engine::time::RealSinceStart());
    // Children without an InitialisationObject are passed on as null, which addToQueue() ignores.
    for (const auto child : GetTransform().Children()) addToQueue(child->GetComponent<InitialisationObject>());
}

void InitialisationFacade::addToQueue(engine::Ref<InitialisationObject> obj) {
    if (!obj) return;
    if (std::ranges::find(_objects, obj) == _objects.end()) {
        _objects.push_back(obj);
        // Done before the dependencies are read below, so that the new object already has its
        // place in the chain.
        if (_orderByNumberPrefix) DoOrderByNumberPrefix();
    }
    Log("Added new init job [{}]", obj->Name());
    // Registered first and enabled last, so that the job cannot start before its dependencies are
    // known.
    _jobManager.RegisterJob(obj, false);
    for (const auto dependency : obj->_initDepends) _jobManager.AddDependency(obj, dependency);
    _jobManager.EnableJob(obj);
}

void InitialisationFacade::removeFromQueue(engine::Ref<InitialisationObject> obj) {
    _jobManager.UnregisterJob(obj);
    std::erase(_objects, obj);
}

void InitialisationFacade::DoOrderByNumberPrefix() {
    // Empty references have to go first, since both the sort and the chaining read each object's
    // name.
    std::erase(_objects, nullptr);
    // Compares number by number, not as text, so "1.2" comes before "1.10" and that before "2".
    // Objects with equal prefixes keep the order in which they were added.
    std::ranges::stable_sort(_objects, {}, NumberPrefix);
    for (std::size_t i = 1; i < _objects.size(); ++i) {
        // Each object waits for the numbered one before it. Unnumbered objects sort to the front,
        // so they get no link, and neither does the first numbered one.
        if (IsNumbered(_objects[i - 1]->Name())) _objects[i]->AddUniqueDependency(_objects[i - 1]);
    }
}

void InitialisationFacade::OnAllJobsFinished() {
    const float seconds = static_cast<float>(engine::time::RealSinceStart()) - _queueStartTime;
    Log("All jobs finished. Time taken: [{}] secs.", engine::ToText(seconds));
    _pOnFinished.RaiseAndClear();
}
