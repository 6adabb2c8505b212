#pragma once

#include "ui/framework/screen_base.h"

namespace engine {
class ClipPlayer;
class ScrollView;
class Text;
}  // namespace engine

/// A popup with a long text that scrolls by itself, except while a finger is on the screen.
class ScreenWallOfTextPopup : public ScreenBaseOf<ScreenWallOfTextPopup> {
public:
    static constexpr float INITIAL_DELAY_BEFORE_SCROLL_SEC = 1.375f;
    /// Canvas units a second.
    static constexpr float AUTO_SCROLL_SPEED = 180;

    void SetText(std::string_view title, std::string_view body);
    /// The popup ends once its closing clip has played.
    void OnBtnBack();

private:
    void OnShowScreen() override;
    void OnFrame() override;
    void OnDeviceBackButtonPressed(bool& isHandled) override;
    void AutoScroll();
    void EndOnceClosed();

    /// Optional.
    engine::Ref<engine::ClipPlayer> _animation;
    engine::Ref<engine::Text> _txtTitle;
    engine::Ref<engine::Text> _txtBody;
    engine::Ref<engine::ScrollView> _scrollRect;
    bool _exiting = false;
    float _delayCountdown = 0;

    BOOST_DESCRIBE_CLASS(ScreenWallOfTextPopup, (ScreenBaseOf<ScreenWallOfTextPopup>), (OnBtnBack), (),
                         (_animation, _txtTitle, _txtBody, _scrollRect))
};
