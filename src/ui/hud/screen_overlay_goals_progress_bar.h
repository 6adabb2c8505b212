#pragma once

#include "audio/sound/sound_handle.h"
#include "ui/layout_parts.h"
#include "ui/popups/game_popup.h"

/// Shows the raft's current goal during a voyage. The raft sets every part of it.
class ScreenOverlayGoalsProgressBar : public GamePopupOf<ScreenOverlayGoalsProgressBar> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayGoalsProgressBar] ";

    /// Where the reward's coins set off, in screen pixels.
    engine::Vec3 _pCoinRewardStartPosition() const;
    engine::Ref<ReactBounce> _pGoalCompleteReact() const { return _goalCompleteReact; }
    engine::Ref<ReactBounce> _pCoinRewardReact() const { return _coinIcon; }

    /// Hides at once, or fades in if the HUD's content is visible.
    void ToggleContent(bool show);
    bool IsProgressBarVisible() const { return _progressBarBackground && _progressBarBackground->IsActiveSelf(); }
    void SetBarBackgroundVisible(bool visible);
    void SetRewardReactVisible(bool visible);
    void SetRewardSequenceVisible(bool visible, int rewardAmount);
    void SetComplete(bool complete);
    /// A target of 0 stands for the beacon's repair.
    void SetProgress(int current, int target);
    void SetGoalText(std::string_view txt);
    void OnGoalProgress();
    void OnGoalComplete();

private:
    engine::Ref<engine::UiRect> _coinsRewardRect;
    engine::Ref<engine::CanvasGroup> _panelCanvas;
    engine::Ref<ReactBounce> _rewardReactIcon;
    engine::Ref<ReactBounce> _goalCompleteReact;
    engine::Ref<ReactBounce> _coinIcon;
    engine::Ref<engine::Text> _completeText;
    engine::Ref<engine::Text> _progressText;
    engine::Ref<engine::Text> _goalText;
    engine::Ref<engine::Text> _rewardAmountText;
    engine::Ref<engine::SceneObject> _progressBarBackground;
    engine::Ref<engine::Image> _progressBarImg;
    SoundHandle _progressSfx;

    BOOST_DESCRIBE_CLASS(ScreenOverlayGoalsProgressBar, (GamePopup), (), (),
                         (_coinsRewardRect, _panelCanvas, _rewardReactIcon, _goalCompleteReact, _coinIcon,
                          _completeText, _progressText, _goalText, _rewardAmountText, _progressBarBackground,
                          _progressBarImg))
};
