#pragma once

#include <functional>
#include <string>

#include "ui/framework/screen_base.h"

/// What the game's popups have in common. Each shows in a flow of its own, so several may be open at once, and hides
/// the stick while it does; the stick stays usable, because most popups are dismissed by walking away.
class GamePopup : public ScreenBase {
public:
    /// Shows the popup, unless it is showing.
    void Open();
    /// Ends its flow, if it has one.
    void Close();
    void ToggleFtueHand(bool isActive);

protected:
    using RewardCallback = std::function<void(bool rewarded)>;

    static constexpr float UNAVAILABLE_ALPHA = 0.5f;
    static constexpr float DISABLED_ALPHA = 0.25f;

    static void PlayClick();
    /// 1 while the placement has a video ready, else dimmed.
    static float AlphaForAd(const std::string& placement);
    static bool HaveAdsBeenRemoved();

    void OnShowScreen() override;
    void OnExitScreen() override;
    virtual bool HidesStick() const { return true; }

    /// What an ad button does: clicks and asks for the video. False, and silent, while an earlier one is unanswered.
    bool WatchAd(const std::string& placement, RewardCallback onAnswer);
    /// Closes after a delay, unless CancelDelayedHide or another exit comes first.
    void HideAfter(float seconds);
    void CancelDelayedHide() { _removeCorountine.Stop(); }

    bool _isWatchingAd = false;

private:
    engine::Routine RemoveAfter(float removeDelay);

    engine::Ref<engine::SceneObject> _ftueHand;
    engine::RoutineHandle _removeCorountine;

    BOOST_DESCRIBE_CLASS(GamePopup, (ScreenBase), (), (), (_ftueHand))
};

template <class T>
using GamePopupOf = ScreenBaseOf<T, GamePopup>;
