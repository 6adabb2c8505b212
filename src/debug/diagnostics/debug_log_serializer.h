#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "debug/diagnostics/log_type.h"
#include "engine/scene/component.h"

/// Copies every line of the engine's log into "EngineLog.txt" in the data folder, which it empties when it is
/// created, so that the log can be read after the run, crash or not: it flushes after every frame, at once on an
/// exception, when the application loses the focus and at quit. Anything but a plain file of its own at that place,
/// such as a pipe, a link, or a file with another name besides (a hard link), is left alone, and the game plays on
/// without a log. It keeps its object across scene loads; put one in the boot scene only, or a later one empties the
/// file again.
///
/// Each record is the message, the second line of its stack trace when it has one, and an empty line, each ended
/// with CR LF.
///
/// The file shares its disk with the saves, and must never be what leaves them no room: it stops at a size that holds
/// many hours of play, when a write to it fails, and before it leaves less than the saves' room free on its disk. Its
/// last record then says where and why it was cut.
class DebugLogSerializer : public engine::Component {
public:
    static constexpr const char* LOG_TAG = "[DebugLogSerializer] ";
    static constexpr std::string_view NEW_LINE = "\r\n";
    /// The most that one run writes. An hour of ordinary play writes under 1 MB.
    static constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t(16) << 20;
    /// What the log leaves free on its disk, many times what the saves need.
    static constexpr std::uintmax_t ROOM_FOR_SAVES = std::uintmax_t(4) << 20;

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
    /// Puts what waits on disk, unless that would leave the saves too little room or the write fails.
    void Flush();
    /// Empty when the disk has room for what waits and what may follow it before the next look, and the saves' room
    /// besides; else why the log stops.
    std::string WhyNoRoom();
    /// Writes what waits and then a last record saying why the log stops there, and releases the file.
    void Cut(std::string_view why);
    /// Writes what waits, or leaves the file as it was; returns 0, or the error that stopped it.
    int WriteOut();

    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    static inline std::string _sLogFilePath;
    std::unique_ptr<std::FILE, CloseFile> _logFile;
    /// The records since the last flush.
    std::string _unwritten;
    /// What is on disk.
    std::uintmax_t _writtenBytes = 0;
    /// The size that the file may grow to before the room on its disk is looked at again.
    std::uintmax_t _sizeWithRoom = 0;
    /// The engine has quit: the file closes, with the quit's record, as the serializer is destroyed.
    bool _isQuitting = false;

    BOOST_DESCRIBE_CLASS(DebugLogSerializer, (engine::Component), (), (), ())
};
