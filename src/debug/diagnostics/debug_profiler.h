#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gui/gui.h"
#include "framework/pools/item_pool.h"

/// Times named sections of code, which nest into a tree and may be cut into consecutive split parts, each section
/// with named counters; the tree is dumped as indented text. Sections come from a fixed pool: beyond it, a
/// BeginSection and its EndSection are left out, and the sections around them stay true. Main thread only.
///
///     profiler.BeginSection("Zombies", "Move");
///     ...
///     profiler.SplitSection("Attack");
///     profiler.SetInt("attackers", count);
///     profiler.EndSection();
class DebugProfiler {
public:
    /// Seconds on a clock that runs on within a frame. The default is the machine's steady clock: the engine's own
    /// real time moves only from frame to frame.
    using DClock = std::function<double()>;

    /// One node of the tree.
    class Section {
    public:
        void Init(std::string_view label, bool isSplit, Section* parent);
        void OnBegin(double now);
        void OnEnd(double now);
        void SetInt(std::string_view data, int value);
        void Increment(std::string_view data);
        /// Appends the child after the last one.
        void AddChild(Section* newChild);
        void _nextChild(Section* newChild) { AddChild(newChild); }
        /// The labels from the root down, joined by "/".
        std::string _fullLabel() const;

    private:
        friend class DebugProfiler;

        std::string _label;
        bool _isSplit = false;
        double _startTime = 0;
        /// Of its last run.
        double _duration = 0;
        /// Of its last run, in the order first set.
        std::vector<std::pair<std::string, int>> _intData;
        /// Of all its runs since it was made.
        double _durationAcc = 0;
        Section* _parent = nullptr;
        Section* _firstChild = nullptr;
        Section* _nextSibling = nullptr;
    };

    explicit DebugProfiler(int maxSections, DClock clock = {});

    /// Whether the dump shows each section's time summed over its runs, or only its last run's. On by default.
    bool IsShowAccumulated() const { return _isShowAccumulated; }
    void IsShowAccumulated(bool isShowAccumulated) { _isShowAccumulated = isShowAccumulated; }

    /// Empties the tree and opens "root".
    void Reset();
    /// Opens `label` under the current section, or takes it up again; with `firstSplitLabel`, opens that split part
    /// inside it as well.
    void BeginSection(std::string_view label, std::string_view firstSplitLabel = {});
    /// Closes the current split part and opens the next beside it; nothing unless a split part is current.
    void SplitSection(std::string_view splitLabel);
    /// Closes the current section, and first its split part if one is open; with `isDumpToConsole`, logs the
    /// section's dump, a message per line.
    void EndSection(bool isDumpToConsole = false);
    /// Set and add to a counter of the current section.
    void SetInt(std::string_view data, int value);
    void Increment(std::string_view data);
    /// Closes the root; a section still open, even one left out for want of room, leaves the tree as it is, with a
    /// warning.
    void FinalizeFrame();
    /// A line per section, "label:1.23ms", two spaces deeper per level, with its counters below it. Reused.
    const std::string& Dump();
    /// Draws the dump in a box over `rect` (GUI pixels) on half-transparent black. A null style is the default.
    void RenderGui(const engine::Rect& rect, const engine::GuiStyle* style);

    /// White, plain text sized to the screen's height.
    static const engine::GuiStyle& DefaultGuiStyle();

private:
    using DLineSink = std::function<void(std::string_view line)>;

    Section* _FindSection(std::string_view label) const;
    Section* _NewSection(std::string_view label, bool isSplit);
    bool _BeginSection(std::string_view label, bool isSplit);
    void _EndSection(bool isDumpToConsole);
    void _DumpSection(const Section& section, int depth, const DLineSink& sink);
    void _DumpTextToOutputString(std::string_view text);

    DClock _clock;
    bool _isShowAccumulated = true;
    Section* _rootSection = nullptr;
    Section* _currSection = nullptr;
    /// Begins whose own section could not be opened, still awaiting their ends.
    int _unopenedSectionCount = 0;
    std::vector<std::unique_ptr<Section>> _sections;
    VeltoEngine::ObjectPool<Section*> _sectionPool;
    std::string _outputString;
    std::string _line;
};
