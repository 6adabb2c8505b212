#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/lasting.h"

namespace engine {
namespace {

// Ordinary play logs thousands of messages: they are for the subscribers of OnLog, such as a log file, not the
// terminal.
LogLevel consoleLevel = LogLevel::WARNING;
bool isRaising = false;

void Print(LogLevel level, std::string_view text) {
    constexpr const char* PREFIXES[] = {"", "warning: ", "error: "};
    // Not fmt::print, which throws when the console has gone away.
    std::fprintf(stderr, "%s%.*s\n", PREFIXES[static_cast<int>(level)], static_cast<int>(text.size()), text.data());
}

}  // namespace

void Log(LogLevel level, std::string_view text) {
    if (level >= consoleLevel) Print(level, text);
    if (isRaising) return;
    isRaising = true;
    OnLog().Raise(level, text);
    isRaising = false;
}

Event<LogLevel, std::string_view>& OnLog() {
    return Lasting<Event<LogLevel, std::string_view>>();
}

void SetConsoleLogLevel(LogLevel level) {
    consoleLevel = level;
}

}  // namespace engine
