#pragma once

#include "audio/sound/sound_handle.h"
#include "ui/layout_parts.h"
#include "ui/popups/game_popup.h"

/// Shows how many survivors live at home, against the number that its next level needs. It closes when the player
/// steps onto any tile but the town hall, and never opens at the top level.
class ScreenOverlayLevelBar : public GamePopupOf<ScreenOverlayLevelBar> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayLevelBar] ";

    void OnAddHelper();
    void SetProgress(int helperCount, int helperTarget);
    void OnLevelUp();

private:
    void OnShowScreen() override;
    void OnExitScreen() override;
    void OnPlayerTileChanged();

    engine::Ref<ReactBounce> _helperIcon;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::Image> _progressBarImg;
    engine::Ref<engine::Text> _currentLevelText;
    engine::Ref<engine::Text> _nextLevelText;
    SoundHandle _assignSfx;

    BOOST_DESCRIBE_CLASS(ScreenOverlayLevelBar, (GamePopup), (), (),
                         (_helperIcon, _progressText, _progressBarImg, _currentLevelText, _nextLevelText))
};
