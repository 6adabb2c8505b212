#pragma once

#include "ui/layout_parts.h"
#include "ui/popups/game_popup.h"

class Chest;

/// Offers to open a chest for a video. The chest sets itself before opening the popup.
class ScreenOverlayChest : public GamePopupOf<ScreenOverlayChest> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayChest] ";

    engine::Ref<Chest> _pChest() const { return _chest; }
    void _pChest(engine::Ref<Chest> chest) { _chest = chest; }
    /// The chest's own; empty without one.
    std::string _pAdPlacementID() const;

    void OnBtnWatchAd();
    /// Always clicks.
    void OnBtnClose(bool playSound);
    void GiveReward();

private:
    void OnShowScreen() override;
    void OnFrame() override;
    void PresentReward();

    engine::Ref<engine::Text> _rewardAmountText;
    engine::Ref<engine::Image> _resourceImg;
    engine::Ref<engine::CanvasGroup> _panelCanvas;
    engine::Ref<engine::SceneObject> _adNotReady;
    engine::Ref<engine::SceneObject> _watchAdsObj;
    engine::Ref<Chest> _chest;

    BOOST_DESCRIBE_CLASS(ScreenOverlayChest, (GamePopup), (OnBtnWatchAd, OnBtnClose), (),
                         (_rewardAmountText, _resourceImg, _panelCanvas, _adNotReady, _watchAdsObj))
};
