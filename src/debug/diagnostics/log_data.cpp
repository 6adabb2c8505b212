/*
 * Filters incoming log lines and copies them into records that a fixed pool lends out. OnLog
 * passes a line to AddLine, which fills a free record, or the oldest once none is left, and then
 * raises the added event.
 */
#include "debug/diagnostics/log_data.h"

#include <algorithm>

#include "engine/text/unicode.h"

// The records own the lines, and the pool holds bare pointers to them. A negative short-message
// length becomes 0.
LogData::LogData(int poolSize, int partMessageLength)
    : _lines(poolSize, [this] { return _records.emplace_back(std::make_unique<Line>()).get(); }),
      _partMessageLength(std::max(0, partMessageLength)) {}

const LogData::ILine* LogData::_pLastLine() const {
    const std::list<Line*>& stored = _lines.ActiveList();
    return stored.empty() ? nullptr : stored.back();
}

void LogData::OnLog(std::string_view message, std::string_view stackTrace, LogType logType) {
    if (_isLoggingPaused) return;
    if (_lineFilter && !_lineFilter(message, stackTrace, logType)) return;
    AddLine(message, stackTrace, logType);
}

void LogData::Reset() {
    if (_onLineRemoved.Count() > 0) {
        for (const Line* line : _lines.ActiveObjects()) _onLineRemoved.Raise(*line);
    }
    _lines.FreeAll();
}

LogData::Iterator LogData::begin() const {
    return Iterator(_lines.ActiveList().begin());
}

LogData::Iterator LogData::end() const {
    return Iterator(_lines.ActiveList().end());
}

void LogData::AddLine(std::string_view message, std::string_view stackTrace, LogType logType) {
    Line* const line = GetNewLine();
    if (!line) return;
    line->_fullMessage.assign(message);
    line->_stackTrace.assign(stackTrace);
    line->_logType = logType;
    // A limit of 5 cuts "Loading" to "Loadi"; a message of exactly 5 units stays whole.
    if (engine::Utf16Length(message) > _partMessageLength) {
        line->_partMessage = engine::ToUtf8(engine::ToUtf16(message).substr(0, _partMessageLength));
    } else {
        line->_partMessage.assign(message);
    }
    _onLineAdded.Raise(*line);
}

LogData::Line* LogData::GetNewLine() {
    if (Line* const line = _lines.Allocate()) return line;
    _lines.FreeOldest(1);
    Line* const recycled = _lines.Allocate();
    // Raised before AddLine overwrites the record, so that listeners can still read the old text.
    if (recycled) _onLineRemoved.Raise(*recycled);
    return recycled;
}
