#pragma once

#include <functional>

#include "engine/canvas/events/event_system.h"

namespace VeltoEngine {

/// The touch source of the event system, with hooks by which code can stand in for the player's fingers.
class OverridableInput : public engine::TouchSource {
public:
    using GetTouchCountFn = std::function<int()>;
    using GetTouchFn = std::function<engine::Touch(int index)>;

    static constexpr const char* LOG_TAG = "[OverridableInput] ";

    /// The first live one.
    static engine::Ref<OverridableInput> _pInstance() { return _instance; }
    static void _pInstance(engine::Ref<OverridableInput> instance) { _instance = instance; }

    /// Each replaces the real answer for as long as it is set. An override may clear itself.
    const GetTouchCountFn& _pGetTouchCountOverride() const { return _getTouchCountOverride; }
    void _pGetTouchCountOverride(GetTouchCountFn function) { _getTouchCountOverride = std::move(function); }
    const GetTouchFn& _pGetTouchOverride() const { return _getTouchOverride; }
    void _pGetTouchOverride(GetTouchFn function) { _getTouchOverride = std::move(function); }

    int TouchCount() override;
    engine::Touch GetTouch(int index) override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    static inline engine::Ref<OverridableInput> _instance;

    GetTouchCountFn _getTouchCountOverride;
    GetTouchFn _getTouchOverride;

    BOOST_DESCRIBE_CLASS(OverridableInput, (engine::TouchSource), (), (), ())
};

/// The input module that reads its touches through an OverridableInput.
class OverridableInputModule : public engine::InputModule {
public:
    static constexpr const char* LOG_TAG = "[OverridableInputModule] ";

private:
    void OnCreate() override;

    BOOST_DESCRIBE_CLASS(OverridableInputModule, (engine::InputModule), (), (), ())
};

}  // namespace VeltoEngine
