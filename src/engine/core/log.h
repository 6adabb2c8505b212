#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/event.h"

namespace engine {

enum class LogLevel { MESSAGE, WARNING, ERROR };

/// Writes one line. No level aborts anything. Main thread only.
void Log(LogLevel level, std::string_view text);
/// Raised for every line, except those that its own handlers log.
Event<LogLevel, std::string_view>& OnLog();
/// Lines below `level` still reach OnLog but are not printed. Warnings and errors are printed unless this is called.
void SetConsoleLogLevel(LogLevel level);

// Each takes either a finished text or a format with its arguments.

inline void LogMessage(std::string_view text) {
    Log(LogLevel::MESSAGE, text);
}

inline void LogWarning(std::string_view text) {
    Log(LogLevel::WARNING, text);
}

inline void LogError(std::string_view text) {
    Log(LogLevel::ERROR, text);
}

template <class First, class... Rest>
void LogMessage(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    LogMessage(fmt::format(format, first, rest...));
}

template <class First, class... Rest>
void LogWarning(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    LogWarning(fmt::format(format, first, rest...));
}

template <class First, class... Rest>
void LogError(fmt::format_string<const First&, const Rest&...> format, const First& first, const Rest&... rest) {
    LogError(fmt::format(format, first, rest...));
}

}  // namespace engine
