#pragma once

#include "ui/popups/game_popup.h"

/// The button that puts the hook away. The home tutorial borrows the popup to teach walking.
class ScreenOverlayStopHooking : public GamePopupOf<ScreenOverlayStopHooking> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayStopHooking] ";

    void OnBtnStopHook();
    /// Swaps the button for the walking lesson, and back.
    void ShowMovementPanel();
    void HideMovementPanel();

private:
    engine::Ref<engine::CanvasGroup> _stopBtnCanvas;
    engine::Ref<engine::CanvasGroup> _movementCanvas;
    engine::Ref<engine::SceneObject> _movementftueHand;

    BOOST_DESCRIBE_CLASS(ScreenOverlayStopHooking, (GamePopup), (OnBtnStopHook), (),
                         (_stopBtnCanvas, _movementCanvas, _movementftueHand))
};
