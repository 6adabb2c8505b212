#include "debug/diagnostics/debug_log_serializer.h"

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene_object.h"
#include "engine/system/paths.h"

ENGINE_REGISTER(DebugLogSerializer);

namespace {

constexpr const char* LOG_FILE_NAME = "EngineLog.txt";

/// The second line of a stack trace, which names the caller of the logging call; empty when there is none.
std::string_view StackLine(std::string_view stackTrace) {
    const std::size_t firstBreak = stackTrace.find('\n');
    if (firstBreak == std::string_view::npos) return {};
    const std::string_view rest = stackTrace.substr(firstBreak + 1);
    return rest.substr(0, rest.find('\n'));
}

}  // namespace

void DebugLogSerializer::OnLog(std::string_view message, std::string_view stacktrace, LogType logType) {
    WriteToLogFile(message, StackLine(stacktrace));
    if (logType != LogType::EXCEPTION || !_logFileStream) return;
    WriteToLogFile("Exception detected! Flushing log file!", {});
    Flush();
}

void DebugLogSerializer::OnCreate() {
    Owner().KeepAcrossLoads();
    _sLogFilePath = (engine::paths::Data() / LOG_FILE_NAME).string();
    engine::LogMessage("{}Log file path: {}", LOG_TAG, _sLogFilePath);
    engine::OnLog().Subscribe(
        this, [this](engine::LogLevel level, std::string_view text) { OnLog(text, {}, CurrentLogType(level)); });
    // Binary, so that the line ends are written as they stand.
    _logFileStream = std::make_unique<std::ofstream>(_sLogFilePath, std::ios::binary | std::ios::trunc);
    if (*_logFileStream) return;
    _logFileStream.reset();
    engine::LogError("{}Cannot create the log file {}", LOG_TAG, _sLogFilePath);
}

void DebugLogSerializer::OnDestroy() {
    FinaliseLog("OnRemove");
    engine::OnLog().UnsubscribeAll(this);
}

void DebugLogSerializer::OnLateFrame() {
    Flush();
}

void DebugLogSerializer::OnFocusChanged(bool hasFocus) {
    if (hasFocus || !_logFileStream) return;
    WriteToLogFile("Application was paused!", {});
    Flush();
}

void DebugLogSerializer::OnQuit() {
    FinaliseLog("OnQuit");
}

void DebugLogSerializer::WriteToLogFile(std::string_view newMessage, std::string_view stackTrace) {
    if (!_logFileStream) return;
    std::ofstream& file = *_logFileStream;
    file << newMessage << NEW_LINE;
    if (!stackTrace.empty()) file << stackTrace << NEW_LINE;
    file << NEW_LINE;
}

void DebugLogSerializer::FinaliseLog(std::string_view endOfFile) {
    if (!_logFileStream) return;
    WriteToLogFile(fmt::format("External Message Handler destroyed [{}]", endOfFile), {});
    Flush();
    _logFileStream.reset();
}

void DebugLogSerializer::Flush() {
    if (_logFileStream) _logFileStream->flush();
}
