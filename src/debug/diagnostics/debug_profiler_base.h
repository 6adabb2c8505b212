#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "debug/diagnostics/debug_profiler.h"
#include "engine/reflection/type_info.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace VeltoEngine {

/// A section profiler on screen: while its object is active it records the sections that code opens through it, and
/// in each immediate-GUI pass draws the frame's tree over `_outputRectNorm` and starts the next frame's. With nothing
/// measured it shows the root alone, whose time is the frame's.
class DebugProfilerBase : public engine::Component {
public:
    static constexpr const char* LOG_TAG = "[DebugProfilerBase] ";

    /// Its object's own switch. While off, nothing is recorded or drawn.
    bool _pIsEnabled() const { return Owner().IsActiveSelf(); }
    void _pIsEnabled(bool isEnabled) { Owner().SetActive(isEnabled); }
    /// False before the profiler exists.
    bool _pIsShowAccumulated() const { return _profiler && _profiler->IsShowAccumulated(); }
    void _pIsShowAccumulated(bool isShowAccumulated);

    // Passed on to the profiler while enabled.
    void BeginSection(std::string_view label, std::string_view firstSplitLabel = {});
    void EndSection(bool isDumpToConsole = false);
    void SplitSection(std::string_view splitLabel);
    void SetInt(std::string_view data, int value);
    void Increment(std::string_view data);
    /// The tree as it stands; empty before the profiler exists.
    std::string Dump() const;

    /// Makes the instance when there is none: a new object named after T, with a T whose OnCreate has run, then
    /// deactivated.
    template <class T>
    static void EnsureInstance(engine::Ref<T>& instance) {
        if (instance) return;
        engine::SceneObject& object = engine::SceneObject::Create(engine::FullTypeName(typeid(T)));
        instance = object.AddComponent<T>();
        object.SetActive(false);
    }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void OnImmediateGui() override;
    bool IsRecording() const { return _profiler && _pIsEnabled(); }

    int _maxSections = 128;
    /// In fractions of the screen, from its top left.
    engine::Rect _outputRectNorm{0, 0, 1, 1};
    std::unique_ptr<DebugProfiler> _profiler;
    /// In GUI pixels, as last drawn.
    engine::Rect _outputRectScreen;

    BOOST_DESCRIBE_CLASS(DebugProfilerBase, (engine::Component), (), (), (_maxSections, _outputRectNorm))
};

/// The game's one profiler, which the debug menu switches on and off. It lasts for the whole run.
class MainProfiler final : public DebugProfilerBase {
public:
    static constexpr const char* LOG_TAG = "[MainProfiler] ";

    /// Made on first use, disabled, on an object kept across scene loads.
    static engine::Ref<MainProfiler> _pInstance();

private:
    static inline engine::Ref<MainProfiler> _instance;

    BOOST_DESCRIBE_CLASS(MainProfiler, (DebugProfilerBase), (), (), ())
};

}  // namespace VeltoEngine
