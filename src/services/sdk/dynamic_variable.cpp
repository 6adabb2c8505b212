/*
 * Keeps remotely configured values by key, under a lock, and lets early readers wait a limited
 * time for the configuration.
 */
#include "services/sdk/dynamic_variable.h"

#include <chrono>
#include <thread>

#include "services/sdk/remote_config.h"

namespace NobraGames::Talvex {

template <class T>
T DynamicVariable<T>::Get(const std::string& key, T defaultValue) {
    // With neither flag set, the caller gets the default at once instead of waiting.
    if (!Config::advertisingIdFetched && !Config::initialized) return defaultValue;
    for (int waited = 0; !Config::initialized && waited < MAX_GET_THREAD_AWAIT_MS; waited += GET_THREAD_AWAIT_TICK_MS) {
        std::this_thread::sleep_for(std::chrono::milliseconds(GET_THREAD_AWAIT_TICK_MS));
    }
    // Locked only after the wait, so Set can store values meanwhile.
    const std::lock_guard lock(_mutex);
    const auto found = innerDynamicVariablesDictionary.find(key);
    return found == innerDynamicVariablesDictionary.end() ? defaultValue : found->second;
}

template <class T>
void DynamicVariable<T>::Set(const std::string& key, T value) {
    const std::lock_guard lock(_mutex);
    innerDynamicVariablesDictionary[key] = std::move(value);
}

// The template bodies are in this source file, so each type used elsewhere must be instantiated
// here.
template class DynamicVariable<bool>;
template class DynamicVariable<double>;
template class DynamicVariable<std::int64_t>;
template class DynamicVariable<std::string>;

}  // namespace NobraGames::Talvex
