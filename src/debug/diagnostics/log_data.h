#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "debug/diagnostics/log_type.h"
#include "engine/core/event.h"
#include "framework/pools/item_pool.h"

/// The most recent log lines, oldest first, in a fixed number of reused records; the oldest is dropped to make room.
/// A viewer reads them by iterating and hears of each line added and each one recycled. Feed it by subscribing its
/// OnLog to the log. Main thread only.
class LogData {
public:
    static constexpr const char* LOG_TAG = "[LogData] ";

    /// What a viewer sees of one line.
    class ILine {
    public:
        virtual ~ILine() = default;
        virtual const std::string& _pFullMessage() const = 0;
        virtual const std::string& _pStackTrace() const = 0;
        virtual LogType _pLogType() const = 0;
        /// The start of the message, at most the store's short-message length in UTF-16 units.
        virtual const std::string& _pPartMessage() const = 0;
    };

    /// True keeps the line.
    using DLineFilter = std::function<bool(std::string_view message, std::string_view stackTrace, LogType logType)>;

    /// Holds up to `poolSize` lines.
    LogData(int poolSize, int partMessageLength);

    /// While true, OnLog ignores everything.
    bool _pIsLoggingPaused() const { return _isLoggingPaused; }
    void _pIsLoggingPaused(bool isPaused) { _isLoggingPaused = isPaused; }
    void _pLineFilter(DLineFilter lineFilter) { _lineFilter = std::move(lineFilter); }
    /// The newest line, or null.
    const ILine* _pLastLine() const;

    /// Raised with a new line once it holds its text.
    engine::Event<const ILine&>& _pOnLineAdded() { return _onLineAdded; }
    /// Raised with a line that leaves the store, while it still holds its old text.
    engine::Event<const ILine&>& _pOnLineRemoved() { return _onLineRemoved; }

    void OnLog(std::string_view message, std::string_view stackTrace, LogType logType);
    /// Removes every line, telling the removed-line listeners of each, oldest first.
    void Reset();

    /// Walks the lines oldest first. Add no line during a walk.
    class Iterator;
    Iterator begin() const;
    Iterator end() const;

private:
    class Line final : public ILine, public VeltoEngine::IObjectPoolFFItem<Line*> {
    public:
        const std::string& _pFullMessage() const override { return _fullMessage; }
        const std::string& _pStackTrace() const override { return _stackTrace; }
        LogType _pLogType() const override { return _logType; }
        const std::string& _pPartMessage() const override { return _partMessage; }

        std::string _fullMessage;
        std::string _stackTrace;
        LogType _logType = LogType::MESSAGE;
        std::string _partMessage;
    };

    void AddLine(std::string_view message, std::string_view stackTrace, LogType logType);
    Line* GetNewLine();

    std::vector<std::unique_ptr<Line>> _records;
    VeltoEngine::ObjectPoolFF<Line*> _lines;
    int _partMessageLength;
    bool _isLoggingPaused = false;
    DLineFilter _lineFilter;
    engine::Event<const ILine&> _onLineAdded;
    engine::Event<const ILine&> _onLineRemoved;
};

class LogData::Iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = ILine;
    using difference_type = std::ptrdiff_t;
    using pointer = const ILine*;
    using reference = const ILine&;

    Iterator() = default;
    explicit Iterator(std::list<Line*>::const_iterator node) : _node(node) {}

    reference operator*() const { return **_node; }
    pointer operator->() const { return *_node; }
    Iterator& operator++() {
        ++_node;
        return *this;
    }
    Iterator operator++(int) {
        Iterator before = *this;
        ++_node;
        return before;
    }
    bool operator==(const Iterator&) const = default;

private:
    std::list<Line*>::const_iterator _node;
};
