#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

/// The most recent log entries, kept in one block of UTF-16 units that is allocated once, so that a long run keeps a
/// bounded history; when a new entry does not fit, the oldest are dropped until it does. Nothing feeds it by itself:
/// its owner calls Log, LogWarning and LogError. Main thread only.
///
/// Each entry is a type unit ('M', 'W' or 'E'), its text's length in two units (high half first) and the text, which
/// may wrap from the end of the block to its start anywhere. An 'N' follows the newest entry.
class LogBuffer {
public:
    static constexpr const char* LOG_TAG = "[LogBuffer] ";
    static constexpr char16_t LOG_TYPE_NULL = u'N';
    static constexpr char16_t LOG_TYPE_MESSAGE = u'M';
    static constexpr char16_t LOG_TYPE_WARNING = u'W';
    static constexpr char16_t LOG_TYPE_ERROR = u'E';
    static constexpr std::u16string_view TIME_STAMP_BEGIN = u"@";
    static constexpr std::u16string_view TIME_STAMP_END = u": ";

    /// The size of the block as a power of two, in UTF-16 units. ZERO keeps nothing; TEST is 32 units.
    enum class EBufferSize {
        ZERO = 0,
        TEST = 5,
        _1K = 10,
        _2K,
        _4K,
        _8K,
        _16K,
        _32K,
        _64K,
        _128K,
        _256K,
        _512K,
        _1M,
        _2M,
        _4M,
        _8M,
        _16M,
        _32M,
        _64M,
        _128M,
        _256M,
        _512M,
    };

    /// Told the text of one entry, its time stamp included.
    using DEntryAction = std::function<void(const std::string& text)>;

    /// With `isShowTimeStamp`, each entry's text begins with "@", the real time since start-up, and ": ".
    LogBuffer(EBufferSize bufferSize, bool isShowTimeStamp);

    static int GetBufferSizeInChars(EBufferSize bufferSize) { return 1 << static_cast<int>(bufferSize); }

    // Shaped like the engine's log calls; the context is ignored. A text that cannot fit the block even alone is
    // refused with an error in the engine's log.
    void Log(std::string_view message, const engine::Object* context = nullptr);
    void LogWarning(std::string_view message, const engine::Object* context = nullptr);
    void LogError(std::string_view message, const engine::Object* context = nullptr);

    /// Forgets every entry.
    void Clear();
    /// Oldest first. A null action skips the entries of its type. The actions may log into this buffer.
    void ForEachEntry(const DEntryAction& onMessage, const DEntryAction& onWarning, const DEntryAction& onError) const;
    /// Logs every entry again, at its own level, after `logPrefix`; then clears the buffer if asked.
    void DumpToEngineLog(std::string_view logPrefix, bool isClearLog);
    /// One line per entry, oldest first; warnings after "WARN: " and errors after "ERROR: ".
    std::string ToString();

    /// Reused by ToString.
    std::string& _pStringBuilder() { return _sb; }

private:
    struct Entry {
        char16_t logType;
        std::string text;
    };

    void LogInternal(char16_t logType, std::string_view message);
    static long long GetTotalLength(const std::u16string& message, const std::u16string* timeStamp);
    void EnsureSpace(int pos, long long len);
    int WriteEntry(int pos, char16_t logType, const std::u16string& message, const std::u16string* timeStamp,
                   int totalMessageLength);
    int WriteChar(int pos, char16_t value);
    int WriteInt(int pos, int value);
    int WriteString(int pos, std::u16string_view value);
    /// Stops at the end marker, whose type comes back as LOG_TYPE_NULL.
    std::vector<Entry> ReadEntries() const;
    int ReadEntry(int pos, char16_t& logType, std::u16string& fullMessage) const;
    /// Passes one entry, or one unit that is no entry's type.
    int ReadEntry(int pos) const;
    int ReadChar(int pos, char16_t& value) const;
    int ReadInt(int pos, int& value) const;
    int ReadString(int pos, int length, std::u16string& value) const;
    void FixPointers();
    static bool IsEntryType(char16_t logType);

    std::vector<char16_t> _buffer;
    int _idxModMask;
    bool _isShowTimeStamp;
    int _firstEntryPos = 0;
    /// From the first position, in ring order, to this one lie whole entries.
    int _nextEntryPos = 0;
    std::string _sb;
};
