#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace VeltoEngine {

/// How an analog button's value rises and falls.
class AnalogButtonParams {
public:
    /// The outputs at evenly spaced points of the ramp, from 0 to 1. With none, the output is the ramp itself.
    using Curve = std::vector<float>;

    static constexpr const char* LOG_TAG = "[AnalogButtonParams] ";

    /// Seconds for the whole ramp; 0 or less jumps.
    float _pDownTime() const { return _downTime; }
    void _pDownTime(float seconds) { _downTime = seconds; }
    float _pUpTime() const { return _upTime; }
    void _pUpTime(float seconds) { _upTime = seconds; }
    Curve& _pDownCurve() { return _downCurve; }
    Curve& _pUpCurve() { return _upCurve; }

    void CopyFrom(const AnalogButtonParams& src) { *this = src; }
    float Evaluate(bool buttonDown, float ramp) const;

private:
    float _downTime = 0;
    Curve _downCurve;
    float _upTime = 0;
    Curve _upCurve;

    BOOST_DESCRIBE_CLASS(AnalogButtonParams, (), (), (), (_downTime, _downCurve, _upTime, _upCurve))
};

/// A value that ramps up while a button is held and back down once it is released.
class AnalogButtonCore {
public:
    static constexpr const char* LOG_TAG = "[AnalogButtonCore] ";

    float _pValue() const { return _params.Evaluate(_buttonDown, _currTime); }
    void SetParams(const AnalogButtonParams& newParams) { _params.CopyFrom(newParams); }
    void SetFullyUp();
    void Tick(bool buttonDown, float dt);

private:
    AnalogButtonParams _params;
    bool _buttonDown = false;
    /// The place on the ramp, from 0 to 1.
    float _currTime = 0;
};

/// An on-screen button with an analog value. Whatever takes the pointer for it calls OnPressed and OnReleased.
class AnalogButton : public engine::Component {
public:
    static constexpr const char* LOG_TAG = "[AnalogButton] ";

    float _pValue() const { return _core._pValue(); }
    void OnPressed();
    void OnReleased();

private:
    void OnStart() override { _core.SetParams(_params); }
    void OnFrame() override;

    AnalogButtonParams _params;
    /// While only that one is down, this one is fully up.
    engine::Ref<AnalogButton> _oppositeButton;
    AnalogButtonCore _core;
    bool _buttonDown = false;
    bool _isToggle = false;

    BOOST_DESCRIBE_CLASS(AnalogButton, (engine::Component), (OnPressed, OnReleased), (),
                         (_params, _oppositeButton, _isToggle))
};

}  // namespace VeltoEngine
