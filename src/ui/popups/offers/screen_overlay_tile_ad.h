/*
 * Declares the popup that trades a video for a tile. The tile has to be set through _pTile before
 * the popup opens, because its icon is read when the screen is shown.
 */
#pragma once

#include "ui/layout_parts.h"
#include "ui/popups/game_popup.h"

class Tile;

/// Offers a tile for a video. The tile sets itself before opening the popup.
class ScreenOverlayTileAd : public GamePopupOf<ScreenOverlayTileAd> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayTileAd] ";

    engine::Ref<Tile> _pTile() const { return _tile; }
    void _pTile(engine::Ref<Tile> tile) { _tile = tile; }

    void OnBtnWatchAd();
    void OnBtnClose();
    void GiveReward();

private:
    void OnShowScreen() override;
    void OnFrame() override;

    engine::Ref<engine::Image> _adImg;
    engine::Ref<engine::CanvasGroup> _panelCanvas;
    engine::Ref<engine::SceneObject> _adNotReady;
    engine::Ref<Tile> _tile;

    // _tile is left out, so reflection does not see it and it arrives only through the setter.
    BOOST_DESCRIBE_CLASS(ScreenOverlayTileAd, (GamePopup), (OnBtnWatchAd, OnBtnClose), (),
                         (_adImg, _panelCanvas, _adNotReady))
};
