/*
 * Puts a section profiler on screen as a component and passes calls on to it while its object is
 * active. Each GUI pass closes the current tree, draws it and opens a new one, so recording runs
 * from one pass to the next.
 */
#include "debug/diagnostics/debug_profiler_base.h"

#include "engine/reflection/type_of.h"
#include "engine/render/display/screen.h"

ENGINE_REGISTER(VeltoEngine::DebugProfilerBase);
ENGINE_REGISTER(VeltoEngine::MainProfiler);

namespace VeltoEngine {

void DebugProfilerBase::_pIsShowAccumulated(bool isShowAccumulated) {
    if (_profiler) _profiler->IsShowAccumulated(isShowAccumulated);
}

void DebugProfilerBase::BeginSection(std::string_view label, std::string_view firstSplitLabel) {
    if (IsRecording()) _profiler->BeginSection(label, firstSplitLabel);
}

void DebugProfilerBase::EndSection(bool isDumpToConsole) {
    if (IsRecording()) _profiler->EndSection(isDumpToConsole);
}

void DebugProfilerBase::SplitSection(std::string_view splitLabel) {
    if (IsRecording()) _profiler->SplitSection(splitLabel);
}

void DebugProfilerBase::SetInt(std::string_view data, int value) {
    if (IsRecording()) _profiler->SetInt(data, value);
}

void DebugProfilerBase::Increment(std::string_view data) {
    if (IsRecording()) _profiler->Increment(data);
}

std::string DebugProfilerBase::Dump() const {
    return _profiler ? _profiler->Dump() : std::string();
}

void DebugProfilerBase::OnCreate() {
    // _maxSections is read only here, and the root takes one of them: 128 leaves 127 for callers.
    _profiler = std::make_unique<DebugProfiler>(_maxSections);
}

void DebugProfilerBase::OnStart() {
    _profiler->Reset();
}

void DebugProfilerBase::OnImmediateGui() {
    // The root must be closed before drawing, or its own time would not be in the dump.
    _profiler->FinalizeFrame();
    const auto width = static_cast<float>(engine::screen::Width());
    const auto height = static_cast<float>(engine::screen::Height());
    // On a screen 1920 pixels wide, a normalised width of 0.5 gives 960 pixels.
    _outputRectScreen = {_outputRectNorm.x * width, _outputRectNorm.y * height, _outputRectNorm.width * width,
                         _outputRectNorm.height * height};
    _profiler->RenderGui(_outputRectScreen, nullptr);
    _profiler->Reset();
}

engine::Ref<MainProfiler> MainProfiler::_pInstance() {
    EnsureInstance(_instance);
    _instance->Owner().KeepAcrossLoads();
    return _instance;
}

}  // namespace VeltoEngine
