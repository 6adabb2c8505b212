#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace NobraGames::Talvex {

/// The remote configuration's values of one type: bool ("B_" keys), double ("F_"), int64_t ("I_") or std::string
/// ("S_"). Safe on any thread.
template <class T>
class DynamicVariable {
public:
    static constexpr int MAX_GET_THREAD_AWAIT_MS = 1000;
    static constexpr int GET_THREAD_AWAIT_TICK_MS = 25;

    /// Blocks, for at most a second a call, while the configuration has been asked for and has not arrived.
    static T Get(const std::string& key, T defaultValue);
    static void Set(const std::string& key, T value);

private:
    static inline std::mutex _mutex;
    static inline std::map<std::string, T> innerDynamicVariablesDictionary;
};

}  // namespace NobraGames::Talvex
