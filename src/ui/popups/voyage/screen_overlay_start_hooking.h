#pragma once

#include "ui/popups/game_popup.h"

/// Offers the hook while the player stands at the raft's edge.
class ScreenOverlayStartHooking : public GamePopupOf<ScreenOverlayStartHooking> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayStartHooking] ";

    void OnBtnHook();

private:
    void OnShowScreen() override;
    void OnExitScreen() override;

    engine::Ref<engine::CanvasGroup> _blackout;

    BOOST_DESCRIBE_CLASS(ScreenOverlayStartHooking, (GamePopup), (OnBtnHook), (), (_blackout))
};
