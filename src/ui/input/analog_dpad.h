/*
 * Keeps the current and previous state of four directions, from which the queries and the events
 * are derived. OnUpdate moves that history on by one step, so a just-pressed or just-released
 * answer holds until the next call. A second call in the same frame would already clear it.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/core/event.h"

/// Turns two input axes into four directions that are pressed and released, for menus driven by a stick.
class AnalogDpad {
public:
    static constexpr const char* LOG_TAG = "[AnalogDpad] ";
    static constexpr const char* HORZ_AXIS_DEFAULT = "Horizontal";
    static constexpr const char* VERT_AXIS_DEFAULT = "Vertical";
    static constexpr float PRESS_VALUE_THRESHOLD_DEFAULT = 0.9f;

    // The threshold has to be above 0: at 0 a resting stick would meet both comparisons on an axis
    // and press opposite directions together. Each axis is compared on its own, so with 0.9 a
    // reading of 0.95 and 0.5 presses one direction.
    explicit AnalogDpad(std::string horzAxis = HORZ_AXIS_DEFAULT, std::string vertAxis = VERT_AXIS_DEFAULT,
                        float pressValueThreshold = PRESS_VALUE_THRESHOLD_DEFAULT)
        : _horzAxis(std::move(horzAxis)), _vertAxis(std::move(vertAxis)), _pressValueThreshold(pressValueThreshold) {}

    /// The owner calls this once a frame. A diagonal presses two directions.
    void OnUpdate();

    bool _pIsPressedUp() const { return _up.isPressed; }
    bool _pIsPressedDown() const { return _down.isPressed; }
    bool _pIsPressedLeft() const { return _left.isPressed; }
    bool _pIsPressedRight() const { return _right.isPressed; }

    bool _pIsJustPressedUp() const { return _up.IsJustPressed(); }
    bool _pIsJustPressedDown() const { return _down.IsJustPressed(); }
    bool _pIsJustPressedLeft() const { return _left.IsJustPressed(); }
    bool _pIsJustPressedRight() const { return _right.IsJustPressed(); }

    bool _pIsJustReleasedUp() const { return _up.IsJustReleased(); }
    bool _pIsJustReleasedDown() const { return _down.IsJustReleased(); }
    bool _pIsJustReleasedLeft() const { return _left.IsJustReleased(); }
    bool _pIsJustReleasedRight() const { return _right.IsJustReleased(); }

    engine::Event<> _pOnJustPressedUp, _pOnJustReleasedUp;
    engine::Event<> _pOnJustPressedDown, _pOnJustReleasedDown;
    engine::Event<> _pOnJustPressedLeft, _pOnJustReleasedLeft;
    engine::Event<> _pOnJustPressedRight, _pOnJustReleasedRight;

private:
    struct Direction {
        bool isPressed = false;
        bool wasPressed = false;

        // Has to run on every update, even when nothing changes, because that is what ends an
        // edge: a direction held for two updates goes from pressed and not was to pressed and was,
        // so it is just pressed on the first alone.
        void Set(bool pressed) { wasPressed = std::exchange(isPressed, pressed); }
        bool IsJustPressed() const { return isPressed && !wasPressed; }
        bool IsJustReleased() const { return !isPressed && wasPressed; }
        void RaiseEdge(const engine::Event<>& onPressed, const engine::Event<>& onReleased) const;
    };

    std::string _horzAxis;
    std::string _vertAxis;
    float _pressValueThreshold;
    Direction _up, _down, _left, _right;
};
