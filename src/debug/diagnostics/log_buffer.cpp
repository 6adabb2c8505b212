/*
 * Stores log texts as variable-length entries in a ring of UTF-16 units. A log call converts its
 * text, drops old entries until the new one fits, writes it over the previous end marker and adds
 * a fresh marker. Readers start at the oldest entry and hop from header to header until that
 * marker, so positions, headers and marker must agree after every change. Positions may run past
 * the block's end and are masked on access.
 */
#include "debug/diagnostics/log_buffer.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/text/number_text.h"
#include "engine/text/unicode.h"

namespace {

/// The type unit and the two length units.
constexpr int ENTRY_HEADER_LENGTH = 3;
/// An entry needs room for its header and for the end marker after it.
constexpr int ENTRY_OVERHEAD = ENTRY_HEADER_LENGTH + 1;
constexpr int HALF_BITS = 16;
constexpr unsigned HALF_MASK = 0xFFFF;

}  // namespace

// The size is a power of two, so masking with size - 1 equals taking the remainder: with 32 units,
// position 35 becomes 35 & 31 = 3.
LogBuffer::LogBuffer(EBufferSize bufferSize, bool isShowTimeStamp)
    : _buffer(GetBufferSizeInChars(bufferSize)),
      _idxModMask(GetBufferSizeInChars(bufferSize) - 1),
      _isShowTimeStamp(isShowTimeStamp) {
    Clear();
}

void LogBuffer::Log(std::string_view message, const engine::Object* /*context*/) {
    LogInternal(LOG_TYPE_MESSAGE, message);
}

void LogBuffer::LogWarning(std::string_view message, const engine::Object* /*context*/) {
    LogInternal(LOG_TYPE_WARNING, message);
}

void LogBuffer::LogError(std::string_view message, const engine::Object* /*context*/) {
    LogInternal(LOG_TYPE_ERROR, message);
}

// Old units stay in the block, but a marker at the first position makes every reader stop at once.
void LogBuffer::Clear() {
    _firstEntryPos = 0;
    _nextEntryPos = 0;
    WriteChar(0, LOG_TYPE_NULL);
}

void LogBuffer::ForEachEntry(const DEntryAction& onMessage, const DEntryAction& onWarning,
                             const DEntryAction& onError) const {
    // Read before calling, so that an action which logs here cannot overwrite what is still to be read.
    for (const Entry& entry : ReadEntries()) {
        const DEntryAction& action = entry.logType == LOG_TYPE_MESSAGE   ? onMessage
                                     : entry.logType == LOG_TYPE_WARNING ? onWarning
                                                                         : onError;
        if (action) action(entry.text);
    }
}

void LogBuffer::DumpToEngineLog(std::string_view logPrefix, bool isClearLog) {
    const auto replay = [logPrefix](engine::LogLevel level) {
        return [logPrefix, level](const std::string& text) { engine::Log(level, std::string(logPrefix) + text); };
    };
    ForEachEntry(replay(engine::LogLevel::MESSAGE), replay(engine::LogLevel::WARNING), replay(engine::LogLevel::ERROR));
    if (isClearLog) Clear();
}

std::string LogBuffer::ToString() {
    _sb.clear();
    const auto appendLine = [this](std::string_view prefix) {
        return [this, prefix](const std::string& text) { _sb.append(prefix).append(text).push_back('\n'); };
    };
    ForEachEntry(appendLine(""), appendLine("WARN: "), appendLine("ERROR: "));
    return _sb;
}

void LogBuffer::LogInternal(char16_t logType, std::string_view message) {
    std::optional<std::u16string> timeStamp;
    if (_isShowTimeStamp) {
        timeStamp = engine::ToUtf16(engine::ToText(static_cast<float>(engine::time::RealSinceStart())));
    }
    const std::u16string text = engine::ToUtf16(message);
    // The stamp counts as part of the text, so it is made before the size check. In a block of 32
    // units the longest text is 28.
    const long long totalLength = GetTotalLength(text, timeStamp ? &*timeStamp : nullptr);
    if (totalLength + ENTRY_OVERHEAD > std::ssize(_buffer)) {
        engine::LogError("{}message too long", LOG_TAG);
        return;
    }
    // Must come before the write: it finds the old entries by their headers, which the new text
    // may overwrite.
    EnsureSpace(_nextEntryPos, totalLength + ENTRY_OVERHEAD);
    _nextEntryPos =
        WriteEntry(_nextEntryPos, logType, text, timeStamp ? &*timeStamp : nullptr, static_cast<int>(totalLength));
    // The marker takes the unit at the next position without advancing it, so the next entry
    // replaces it.
    WriteChar(_nextEntryPos, LOG_TYPE_NULL);
    FixPointers();
}

long long LogBuffer::GetTotalLength(const std::u16string& message, const std::u16string* timeStamp) {
    long long length = std::ssize(message);
    if (timeStamp) length += std::ssize(*timeStamp) + std::ssize(TIME_STAMP_BEGIN) + std::ssize(TIME_STAMP_END);
    return length;
}

// Moves the first position past whole entries, so that readers never start inside one. With 32
// units, the first position at 0 and the next at 24, a need of 12 would reach 36; dropping an
// oldest entry of 8 units brings that to 28. The caller has refused needs above the block's size,
// so an empty buffer ends the loop at the latest.
void LogBuffer::EnsureSpace(int pos, long long len) {
    while (pos + len - _firstEntryPos > std::ssize(_buffer)) _firstEntryPos = ReadEntry(_firstEntryPos);
}

int LogBuffer::WriteEntry(int pos, char16_t logType, const std::u16string& message, const std::u16string* timeStamp,
                          int totalMessageLength) {
    pos = WriteChar(pos, logType);
    pos = WriteInt(pos, totalMessageLength);
    if (timeStamp) {
        pos = WriteString(pos, TIME_STAMP_BEGIN);
        pos = WriteString(pos, *timeStamp);
        pos = WriteString(pos, TIME_STAMP_END);
    }
    return WriteString(pos, message);
}

int LogBuffer::WriteChar(int pos, char16_t value) {
    _buffer[pos & _idxModMask] = value;
    return pos + 1;
}

// 70000 is stored as 1 and 4464, since 1 * 65536 + 4464 = 70000.
int LogBuffer::WriteInt(int pos, int value) {
    const auto bits = static_cast<unsigned>(value);
    pos = WriteChar(pos, static_cast<char16_t>(bits >> HALF_BITS));
    return WriteChar(pos, static_cast<char16_t>(bits & HALF_MASK));
}

// A value that crosses the end is copied in two parts: 5 units at index 30 of 32 put 2 at the end
// and 3 at the start. It must not be longer than the block.
int LogBuffer::WriteString(int pos, std::u16string_view value) {
    const int start = pos & _idxModMask;
    const auto toEnd = std::min(std::ssize(value), std::ssize(_buffer) - start);
    std::copy_n(value.begin(), toEnd, _buffer.begin() + start);
    std::copy(value.begin() + toEnd, value.end(), _buffer.begin());
    return pos + static_cast<int>(value.size());
}

std::vector<LogBuffer::Entry> LogBuffer::ReadEntries() const {
    std::vector<Entry> entries;
    char16_t logType = LOG_TYPE_NULL;
    std::u16string text;
    for (int pos = ReadEntry(_firstEntryPos, logType, text); IsEntryType(logType);
         pos = ReadEntry(pos, logType, text)) {
        entries.push_back({logType, engine::ToUtf8(text)});
    }
    return entries;
}

int LogBuffer::ReadEntry(int pos, char16_t& logType, std::u16string& fullMessage) const {
    pos = ReadChar(pos, logType);
    fullMessage.clear();
    if (!IsEntryType(logType)) return pos;
    int length = 0;
    pos = ReadInt(pos, length);
    return ReadString(pos, length, fullMessage);
}

int LogBuffer::ReadEntry(int pos) const {
    char16_t logType = LOG_TYPE_NULL;
    pos = ReadChar(pos, logType);
    if (!IsEntryType(logType)) return pos;
    int length = 0;
    return ReadInt(pos, length) + length;
}

int LogBuffer::ReadChar(int pos, char16_t& value) const {
    value = _buffer[pos & _idxModMask];
    return pos + 1;
}

int LogBuffer::ReadInt(int pos, int& value) const {
    char16_t high = 0;
    char16_t low = 0;
    pos = ReadChar(pos, high);
    pos = ReadChar(pos, low);
    value = static_cast<int>((static_cast<unsigned>(high) << HALF_BITS) | low);
    return pos;
}

int LogBuffer::ReadString(int pos, int length, std::u16string& value) const {
    const int start = pos & _idxModMask;
    const int toEnd = std::min(length, static_cast<int>(_buffer.size()) - start);
    value.assign(_buffer.begin() + start, _buffer.begin() + start + toEnd);
    value.append(_buffer.begin(), _buffer.begin() + (length - toEnd));
    return pos + length;
}

// Takes whole laps off both positions, then gives the next one a lap back if it fell below the
// first, so that their difference stays the units in use. In 32 units, 8 and 35 become 8 and 3,
// then 8 and 35 again. They are equal only when the buffer is empty, because the marker needs a
// unit of its own.
void LogBuffer::FixPointers() {
    _firstEntryPos &= _idxModMask;
    _nextEntryPos &= _idxModMask;
    if (_nextEntryPos < _firstEntryPos) _nextEntryPos += static_cast<int>(_buffer.size());
}

bool LogBuffer::IsEntryType(char16_t logType) {
    return logType == LOG_TYPE_MESSAGE || logType == LOG_TYPE_WARNING || logType == LOG_TYPE_ERROR;
}
