/*
 * Clicks a button directly, or fakes a one-finger tap at its centre through overrides on the
 * shared OverridableInput, which remove themselves at the second touch read.
 */
#include "ui/input/simulate_button_press.h"

#include <memory>

#include "engine/canvas/controls/button.h"
#include "engine/core/log.h"
#include "ui/input/overridable_input.h"
#include "utilities/view_extensions.h"

using VeltoEngine::OverridableInput;

void SimulateButtonPress::SimulateButtonPressSuccess(engine::Button& button) {
    button.Click();
}

void SimulateButtonPress::SimulateButtonPressAttempt(const engine::Button& button) {
    const engine::Ref<OverridableInput> input = OverridableInput::_pInstance();
    if (!input) return engine::LogError("{}Cannot simulate button press without OverridableInput", LOG_TAG);

    const engine::Vec2 centre = Extensions::GetScreenSpaceRect(button.GetRect(), true).Center();
    // Shared, because the input calls a copy of its override.
    const auto overrideCallCount = std::make_shared<int>(0);
    input->_pGetTouchCountOverride([] { return 1; });
    input->_pGetTouchOverride([input, centre, overrideCallCount](int /*index*/) {
        engine::Touch touch{.fingerId = 1, .position = centre, .phase = engine::TouchPhase::BEGAN};
        // The first read returns BEGAN. The second brings the count to 2, clears both overrides
        // and returns ENDED, so the touch source's own answers are back from the next query on. It
        // counts reads, not frames.
        if (++*overrideCallCount == 2) {
            input->_pGetTouchCountOverride(nullptr);
            input->_pGetTouchOverride(nullptr);
            touch.phase = engine::TouchPhase::ENDED;
        }
        return touch;
    });
}
