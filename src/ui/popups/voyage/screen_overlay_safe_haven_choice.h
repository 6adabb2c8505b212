#pragma once

#include "ui/popups/game_popup.h"

/// The choice at a haven: save its survivors, rob it, leave, or do both for a video.
class ScreenOverlaySafeHavenChoice : public GamePopupOf<ScreenOverlaySafeHavenChoice> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlaySafeHavenChoice] ";

    void Show();
    /// Closes a second later, unless shown again.
    void Hide();

    void OnBtnSave();
    void OnBtnNo();
    void OnBtnRob();
    void OnBtnAd();

private:
    void OnShowScreen() override;
    void OnFrame() override;
    void PresentHaven();

    engine::Ref<engine::CanvasGroup> _robBtnCanvasGroup;
    engine::Ref<engine::CanvasGroup> _adBtnCanvasGroup;
    engine::Ref<engine::SceneObject> _survivorTextObj;
    engine::Ref<engine::SceneObject> _survivorsTextObj;
    engine::Ref<engine::SceneObject> _manyHelpersObj;
    engine::Ref<engine::SceneObject> _adBothObj;
    engine::Ref<engine::SceneObject> _noBtnObj;

    BOOST_DESCRIBE_CLASS(ScreenOverlaySafeHavenChoice, (GamePopup), (OnBtnSave, OnBtnNo, OnBtnRob, OnBtnAd), (),
                         (_robBtnCanvasGroup, _adBtnCanvasGroup, _survivorTextObj, _survivorsTextObj, _manyHelpersObj,
                          _adBothObj, _noBtnObj))
};
