#include "debug/diagnostics/debug_log_serializer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene_object.h"
#include "engine/system/paths.h"

ENGINE_REGISTER(DebugLogSerializer);

namespace {

constexpr const char* LOG_FILE_NAME = "EngineLog.txt";
/// Kept free below the largest size for the record that says why the log was cut.
constexpr std::uintmax_t CUT_RECORD_ROOM = 256;
constexpr std::uintmax_t MEGABYTE = 1 << 20;
/// How much is written between two looks at the room left on the disk, far less than the saves' room.
constexpr std::uintmax_t ROOM_CHECK_BYTES = 64 << 10;
/// What may wait for the frame's end before it is written out anyway.
constexpr std::size_t WRITE_AHEAD_BYTES = 8192;
/// Why a pipe, a device or a link at the log's place is left alone.
constexpr const char* NOT_A_PLAIN_FILE = "it is not a plain file";

/// The second line of a stack trace, which names the caller of the logging call; empty when there is none.
std::string_view StackLine(std::string_view stackTrace) {
    const std::size_t firstBreak = stackTrace.find('\n');
    if (firstBreak == std::string_view::npos) return {};
    const std::string_view rest = stackTrace.substr(firstBreak + 1);
    return rest.substr(0, rest.find('\n'));
}

/// Opens the plain file at `path` for writing, emptied, or gives the reason why not. Whatever else stands there, such
/// as a pipe, a device or a link, is left alone: opening a pipe would wait for ever for a reader, a device is no log,
/// and a link may lead to any file of the player's, which the log would empty and write over. A file with another name
/// besides, a hard link, is such a file too.
std::FILE* OpenPlainFile(const std::string& path, std::string& whyNot) {
    // A pipe with no reader refuses a non-blocking open with ENXIO, and one with a reader is refused below. A link is
    // refused with ELOOP, as it opens, so that nothing can put one there between a look and the open. Nothing is
    // emptied as it opens, only once the open file is known to have no other name: the look and the emptying are
    // both on the open file, so a name put at the log's place between them is not emptied, and a second name given to
    // the open file between them holds only the log's old lines, which are the log's to empty.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        whyNot = errno == ENXIO || errno == ELOOP ? NOT_A_PLAIN_FILE : std::strerror(errno);
        return nullptr;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        whyNot = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        whyNot = NOT_A_PLAIN_FILE;
    } else if (status.st_nlink > 1) {
        whyNot = "it is a hard link: the file has another name too";
    } else if (const int flags = fcntl(fd, F_GETFL);
               flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 || ftruncate(fd, 0) != 0) {
        whyNot = std::strerror(errno);
    } else if (std::FILE* file = fdopen(fd, "wb")) {
        return file;
    } else {
        whyNot = std::strerror(errno);
    }
    close(fd);
    return nullptr;
}

}  // namespace

void DebugLogSerializer::OnLog(std::string_view message, std::string_view stacktrace, LogType logType) {
    WriteToLogFile(message, StackLine(stacktrace));
    if (logType != LogType::EXCEPTION || !_logFile) return;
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
    std::string whyNot;
    _logFile.reset(OpenPlainFile(_sLogFilePath, whyNot));
    if (!_logFile) {
        return engine::LogWarning("{}Cannot write the log to {} ({}); the game plays on without it.", LOG_TAG,
                                  _sLogFilePath, whyNot);
    }
    // The records wait in _unwritten until the frame ends.
    std::setvbuf(_logFile.get(), nullptr, _IONBF, 0);
}

void DebugLogSerializer::OnDestroy() {
    FinaliseLog(_isQuitting ? "OnQuit" : "OnRemove");
    engine::OnLog().UnsubscribeAll(this);
}

void DebugLogSerializer::OnLateFrame() {
    Flush();
}

void DebugLogSerializer::OnFocusChanged(bool hasFocus) {
    if (hasFocus || !_logFile) return;
    WriteToLogFile("Application was paused!", {});
    Flush();
}

/// The file stays open until everything is destroyed, after the engine's save at quit, so that the end's outcome is
/// in it.
void DebugLogSerializer::OnQuit() {
    _isQuitting = true;
    Flush();
}

void DebugLogSerializer::WriteToLogFile(std::string_view newMessage, std::string_view stackTrace) {
    if (!_logFile) return;
    const std::size_t stackBytes = stackTrace.empty() ? 0 : stackTrace.size() + NEW_LINE.size();
    const std::uintmax_t recordBytes = newMessage.size() + stackBytes + 2 * NEW_LINE.size();
    if (_writtenBytes + _unwritten.size() + recordBytes > MAX_FILE_BYTES - CUT_RECORD_ROOM) {
        Flush();
        if (_logFile) Cut(fmt::format("it has reached {} MB, the most that one run writes", MAX_FILE_BYTES / MEGABYTE));
        return;
    }
    (_unwritten += newMessage) += NEW_LINE;
    if (stackBytes) (_unwritten += stackTrace) += NEW_LINE;
    _unwritten += NEW_LINE;
    // A long frame, such as a scene's load, still leaves most of its lines on disk if it crashes.
    if (_unwritten.size() >= WRITE_AHEAD_BYTES) Flush();
}

void DebugLogSerializer::FinaliseLog(std::string_view endOfFile) {
    if (!_logFile) return;
    WriteToLogFile(fmt::format("External Message Handler destroyed [{}]", endOfFile), {});
    Flush();
    _logFile.reset();
}

void DebugLogSerializer::Flush() {
    if (!_logFile || _unwritten.empty()) return;
    if (const std::string whyNot = WhyNoRoom(); !whyNot.empty()) {
        _unwritten.clear();
        Cut(whyNot);
        return engine::LogWarning("{}The log {} stops: {}.", LOG_TAG, _sLogFilePath, whyNot);
    }
    if (const int error = WriteOut()) {
        Cut(fmt::format("it could not be written ({})", std::strerror(error)));
        engine::LogWarning("{}Cannot write {} ({}); the log stops there.", LOG_TAG, _sLogFilePath,
                           std::strerror(error));
    }
}

std::string DebugLogSerializer::WhyNoRoom() {
    const std::uintmax_t sizeAfter = _writtenBytes + _unwritten.size();
    if (sizeAfter <= _sizeWithRoom) return {};
    _sizeWithRoom = sizeAfter + ROOM_CHECK_BYTES;
    // Looked up by the open file, not its path: the player may delete the file, or its folder, while the game runs,
    // and the file then still takes room on the saves' disk. A disk whose room cannot be looked up may be as full as
    // any, so the log stops there as it would on a full one.
    struct statvfs disk {};
    const bool isKnown = fstatvfs(fileno(_logFile.get()), &disk) == 0;
    if (isKnown && std::uintmax_t(disk.f_bavail) * disk.f_frsize >= _sizeWithRoom - _writtenBytes + ROOM_FOR_SAVES) {
        return {};
    }
    if (!isKnown) return "the room left on its disk, which is kept for the saves, cannot be looked up";
    return fmt::format("less than {} MB is left free on its disk, which is kept for the saves",
                       ROOM_FOR_SAVES / MEGABYTE);
}

void DebugLogSerializer::Cut(std::string_view why) {
    ((_unwritten += "The log was cut here: ") += why) += '.';
    (_unwritten += NEW_LINE) += NEW_LINE;
    WriteOut();
    _logFile.reset();
}

int DebugLogSerializer::WriteOut() {
    std::FILE* file = _logFile.get();
    errno = 0;
    const bool isWritten =
        std::fwrite(_unwritten.data(), 1, _unwritten.size(), file) == _unwritten.size() && std::fflush(file) == 0;
    const int error = isWritten ? 0 : (errno ? errno : EIO);
    if (isWritten) {
        _writtenBytes += _unwritten.size();
    } else {
        // What went through of it would end the file in the middle of a record. Cut by the open file, which may no
        // longer be the one at the log's path.
        [[maybe_unused]] const int cut = ftruncate(fileno(file), static_cast<off_t>(_writtenBytes));
        std::clearerr(file);
        std::fseek(file, static_cast<long>(_writtenBytes), SEEK_SET);
    }
    _unwritten.clear();
    return error;
}
