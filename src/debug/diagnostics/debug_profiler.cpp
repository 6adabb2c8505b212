/*
 * Builds a tree of timed sections as code opens and closes them, and turns it into indented text
 * for the GUI or the log. _currSection stands at the innermost open section: a begin moves it to a
 * child, an end back to the parent. The public methods keep begins and ends paired, while the
 * underscored ones do the moving and timing. Reset comes first, so that a root holds the sections.
 */
#include "debug/diagnostics/debug_profiler.h"

#include <algorithm>
#include <chrono>

#include "engine/core/log.h"
#include "engine/render/display/screen.h"
#include "engine/text/number_format.h"
#include "utilities/math_helper.h"

namespace {

constexpr const char* ROOT_LABEL = "root";
constexpr double MILLISECONDS = 1000;
constexpr int INDENT = 2;
/// The default font's size in pixels, for each thousand pixels of screen height.
constexpr float FONT_SIZE_PER_THOUSAND = 20;
constexpr engine::Color BACKGROUND{0, 0, 0, 0.5f};

// Counts from the first call, whose start is fixed before the second reading, so no result is
// negative.
double SteadySeconds() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

// Nodes are used again after a Reset, so everything from an earlier tree, links and accumulated
// time included, is cleared here.
void DebugProfiler::Section::Init(std::string_view label, bool isSplit, Section* parent) {
    _label = label;
    _isSplit = isSplit;
    _startTime = 0;
    _duration = 0;
    _durationAcc = 0;
    _intData.clear();
    _firstChild = nullptr;
    _nextSibling = nullptr;
    _parent = nullptr;
    if (parent) parent->AddChild(this);
}

// The counters start afresh but _durationAcc stays: after runs of 2 ms and 3 ms, _duration is 3 ms
// and _durationAcc 5 ms.
void DebugProfiler::Section::OnBegin(double now) {
    _startTime = now;
    _duration = 0;
    _intData.clear();
}

void DebugProfiler::Section::OnEnd(double now) {
    _duration = now - _startTime;
    _durationAcc += _duration;
}

void DebugProfiler::Section::SetInt(std::string_view data, int value) {
    const auto counter = std::ranges::find(_intData, data, &std::pair<std::string, int>::first);
    if (counter != _intData.end()) {
        counter->second = value;
    } else {
        _intData.emplace_back(data, value);
    }
}

void DebugProfiler::Section::Increment(std::string_view data) {
    const auto counter = std::ranges::find(_intData, data, &std::pair<std::string, int>::first);
    if (counter != _intData.end()) {
        ++counter->second;
    } else {
        _intData.emplace_back(data, 1);
    }
}

void DebugProfiler::Section::AddChild(Section* newChild) {
    newChild->_parent = this;
    newChild->_firstChild = nullptr;
    newChild->_nextSibling = nullptr;
    // Walks the links themselves, so an empty list needs no case of its own, and children stay in
    // the order they were first opened.
    Section** last = &_firstChild;
    while (*last) last = &(*last)->_nextSibling;
    *last = newChild;
}

std::string DebugProfiler::Section::_fullLabel() const {
    return _parent ? _parent->_fullLabel() + '/' + _label : _label;
}

// _sections owns the nodes and the pool hands out bare pointers to them. It is declared before the
// pool, so it exists whenever the factory runs.
DebugProfiler::DebugProfiler(int maxSections, DClock clock)
    : _clock(clock ? std::move(clock) : SteadySeconds),
      _sectionPool(maxSections, [this] { return _sections.emplace_back(std::make_unique<Section>()).get(); }) {}

void DebugProfiler::Reset() {
    _unopenedSectionCount = 0;
    _sectionPool.FreeAll();
    // Both must be null before the begin: the lookup then finds nothing, and the new node gets no
    // parent and becomes the root.
    _rootSection = nullptr;
    _currSection = nullptr;
    BeginSection(ROOT_LABEL);
}

void DebugProfiler::BeginSection(std::string_view label, std::string_view firstSplitLabel) {
    // Once a begin has found the pool empty, the begins and ends up to its own end are left out, so that none of
    // them closes a section that it did not open.
    if (_unopenedSectionCount > 0 || !_BeginSection(label, false)) {
        // With A left out and B begun inside it the count is 2, and their two ends bring it back
        // to 0.
        ++_unopenedSectionCount;
        return;
    }
    if (!firstSplitLabel.empty()) _BeginSection(firstSplitLabel, true);
}

void DebugProfiler::SplitSection(std::string_view splitLabel) {
    if (_unopenedSectionCount > 0 || !_currSection || !_currSection->_isSplit) return;
    // Ending the part moves back to the enclosing section, so the next part becomes a sibling of
    // this one and not its child.
    _EndSection(false);
    _BeginSection(splitLabel, true);
}

void DebugProfiler::EndSection(bool isDumpToConsole) {
    if (_unopenedSectionCount > 0) {
        --_unopenedSectionCount;
        return;
    }
    if (!_currSection) return;
    // From "Attack" inside "Zombies", this closes "Attack" and the next line closes "Zombies", the
    // only one of the two that may be dumped.
    if (_currSection->_isSplit) _EndSection(false);
    if (_currSection) _EndSection(isDumpToConsole);
}

void DebugProfiler::SetInt(std::string_view data, int value) {
    if (_currSection) _currSection->SetInt(data, value);
}

void DebugProfiler::Increment(std::string_view data) {
    if (_currSection) _currSection->Increment(data);
}

void DebugProfiler::FinalizeFrame() {
    if (!_currSection) return;
    // A begin left out for want of room is still open too, though no section shows it.
    if (_currSection != _rootSection || _unopenedSectionCount > 0) {
        engine::LogWarning("[DebugProfiler] Finalize error");
        return;
    }
    _EndSection(false);
}

const std::string& DebugProfiler::Dump() {
    _outputString.clear();
    if (_rootSection) {
        _DumpSection(*_rootSection, 0, [this](std::string_view line) { _DumpTextToOutputString(line); });
    }
    return _outputString;
}

void DebugProfiler::RenderGui(const engine::Rect& rect, const engine::GuiStyle* style) {
    engine::gui::State& gui = engine::gui::Current();
    const engine::Color previousBackground = gui.backgroundColor;
    gui.backgroundColor = BACKGROUND;
    engine::gui::Box(rect, Dump(), style ? *style : DefaultGuiStyle());
    gui.backgroundColor = previousBackground;
}

// Callers share one static style, and a later call may change its size. A screen height of 500
// gives size 10.
const engine::GuiStyle& DebugProfiler::DefaultGuiStyle() {
    static engine::GuiStyle style{.textColor = {1, 1, 1, 1}, .isRichText = false};
    // Sized on each call, so that it follows the window when it is resized.
    style.fontSize = static_cast<int>(
        MathHelper::Lerp(0, 0, 1000, FONT_SIZE_PER_THOUSAND, static_cast<float>(engine::screen::Height())));
    return style;
}

// Looks only at direct children of the current section, so one label under two parents names two
// nodes.
DebugProfiler::Section* DebugProfiler::_FindSection(std::string_view label) const {
    if (!_currSection) return nullptr;
    for (Section* child = _currSection->_firstChild; child; child = child->_nextSibling) {
        if (child->_label == label) return child;
    }
    return nullptr;
}

DebugProfiler::Section* DebugProfiler::_NewSection(std::string_view label, bool isSplit) {
    Section* const section = _sectionPool.Allocate();
    if (!section) return nullptr;
    section->Init(label, isSplit, _currSection);
    if (!_rootSection) _rootSection = section;
    return section;
}

bool DebugProfiler::_BeginSection(std::string_view label, bool isSplit) {
    Section* section = _FindSection(label);
    if (!section) section = _NewSection(label, isSplit);
    if (!section) return false;
    section->OnBegin(_clock());
    _currSection = section;
    return true;
}

void DebugProfiler::_EndSection(bool isDumpToConsole) {
    Section& section = *_currSection;
    section.OnEnd(_clock());
    if (isDumpToConsole) _DumpSection(section, 0, [](std::string_view line) { engine::LogMessage(line); });
    _currSection = section._parent;
}

// Writes the section, then its counters, then its children. _line is one buffer shared by the
// whole recursion, so a sink must use or copy its view before it returns. A section at depth 1 is
// indented by 2 spaces and its counters by 4.
void DebugProfiler::_DumpSection(const Section& section, int depth, const DLineSink& sink) {
    const auto indent = static_cast<std::size_t>(INDENT * depth);
    const double seconds = _isShowAccumulated ? section._durationAcc : section._duration;
    _line.assign(indent, ' ').append(section._label).append(":");
    _line.append(engine::FormatNumber(seconds * MILLISECONDS, "F2")).append("ms");
    sink(_line);
    for (const auto& [name, value] : section._intData) {
        _line.assign(indent, ' ').append(INDENT, ' ').append(name).append(":").append(std::to_string(value));
        sink(_line);
    }
    for (const Section* child = section._firstChild; child; child = child->_nextSibling) {
        _DumpSection(*child, depth + 1, sink);
    }
}

void DebugProfiler::_DumpTextToOutputString(std::string_view text) {
    _outputString.append(text).append("\n");
}
