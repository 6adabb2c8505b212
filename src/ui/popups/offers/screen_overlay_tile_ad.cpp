/*
 * Runs the popup that unlocks one tile for a video. A rewarded video unlocks the tile and closes
 * the popup, while an unrewarded one only closes it. The tile may be null, in which case the popup
 * still shows and closes but unlocks nothing.
 */
#include "ui/popups/offers/screen_overlay_tile_ad.h"

#include "engine/reflection/type_of.h"
#include "raft/tiles/tile.h"
#include "services/ads/project_ad_facade.h"
#include "services/analytics/project_analytics_facade.h"

namespace {

constexpr const char* PLACEMENT = "tile";

}  // namespace

ENGINE_REGISTER(ScreenOverlayTileAd);

void ScreenOverlayTileAd::OnShowScreen() {
    GamePopup::OnShowScreen();
    if (_tile) layout::SetSprite(_adImg, _tile->_pAdIcon());
    ProjectAnalyticsFacade::OnRewardVideoAdOffered(PLACEMENT);
}

void ScreenOverlayTileAd::OnFrame() {
    GamePopup::OnFrame();
    layout::SetAlpha(_panelCanvas, AlphaForAd(PLACEMENT));
    layout::SetActive(_adNotReady, !ProjectAdFacade::IsRewardVideoAdAvailable(PLACEMENT));
    // Once ads are removed the tile is given without a video. The unlocked check keeps later
    // frames from rewarding it again.
    if (_tile && !_tile->_pIsUnlocked() && HaveAdsBeenRemoved()) GiveReward();
}

void ScreenOverlayTileAd::OnBtnWatchAd() {
    WatchAd(PLACEMENT, [this](bool rewarded) { rewarded ? GiveReward() : Close(); });
}

void ScreenOverlayTileAd::OnBtnClose() {
    PlayClick();
    if (_tile) _tile->StopPurchasing();
    Close();
}

void ScreenOverlayTileAd::GiveReward() {
    if (_tile) _tile->Unlock(true);
    Close();
}
