#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "debug/diagnostics/log_type.h"
#include "engine/scene/component.h"

/// Copies every line of the engine's log into "EngineLog.txt" in the data folder, which it empties when it is
/// created, so that the log can be read after the run, crash or not: it flushes after every frame, at once on an
/// exception, when the application loses the focus and at quit. It keeps its object across scene loads; put one in
/// the boot scene only, or a later one empties the file again.
///
/// Each record is the message, the second line of its stack trace when it has one, and an empty line, each ended
/// with CR LF.
class DebugLogSerializer : public engine::Component {
public:
    static constexpr const char* LOG_TAG = "[DebugLogSerializer] ";
    static constexpr std::string_view NEW_LINE = "\r\n";

    /// Empty until a serializer has been created.
    static const std::string& _pLogFilePath() { return _sLogFilePath; }

    /// Where the engine's log arrives; a source with stack traces may call it too.
    void OnLog(std::string_view message, std::string_view stacktrace, LogType logType);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLateFrame() override;
    void OnFocusChanged(bool hasFocus) override;
    void OnQuit() override;

    void WriteToLogFile(std::string_view newMessage, std::string_view stackTrace);
    /// Writes the closing record and releases the file; nothing is written afterwards.
    void FinaliseLog(std::string_view endOfFile);
    void Flush();

    static inline std::string _sLogFilePath;
    std::unique_ptr<std::ofstream> _logFileStream;

    BOOST_DESCRIBE_CLASS(DebugLogSerializer, (engine::Component), (), (), ())
};
