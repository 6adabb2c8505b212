#pragma once

namespace engine {
class Button;
}

/// Presses on-screen buttons from code.
class SimulateButtonPress {
public:
    static constexpr const char* LOG_TAG = "[SimulateButtonPress] ";

    /// Runs the button's click handlers at once.
    static void SimulateButtonPressSuccess(engine::Button& button);
    /// Taps the button's centre over the next two frames. Whatever covers it or blocks input has its say.
    static void SimulateButtonPressAttempt(const engine::Button& button);
};
