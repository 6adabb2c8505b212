/*
 * Shows what a chest holds and opens it in return for a video. The chest has to be set before the
 * popup shows, since the reward and the placement are read from it. How the popup ends decides
 * what becomes of the chest: a reward opens it, a video without one removes it, and the close
 * button starts its cooldown.
 */
#include "ui/popups/offers/screen_overlay_chest.h"

#include "engine/reflection/type_of.h"
#include "game/game_manager.h"
#include "raft/economy/chest.h"
#include "services/ads/project_ad_facade.h"
#include "services/analytics/project_analytics_facade.h"

namespace {

constexpr float COIN_ICON_SCALE = 0.82f;

}  // namespace

ENGINE_REGISTER(ScreenOverlayChest);

std::string ScreenOverlayChest::_pAdPlacementID() const {
    return _chest ? _chest->_pAdPlacementID() : "";
}

void ScreenOverlayChest::OnShowScreen() {
    GamePopup::OnShowScreen();
    // PresentReward uses the image and the chest without testing them, so both are tested here.
    if (_resourceImg && _chest) PresentReward();
    ProjectAnalyticsFacade::OnRewardVideoAdOffered(_pAdPlacementID());
}

void ScreenOverlayChest::PresentReward() {
    const GameManager& game = *GameManager::_pInstance();
    const bool isResource = _chest->_pRewardType() == GlobalDefines::ERewardType::RESOURCE;
    _resourceImg->SetSprite(isResource ? game.GetResourceIcon(_chest->_pRewardResource())
                                       : game.GetCurrencyIcon(_chest->_pRewardCurrency()));
    layout::SetScale(_resourceImg, isResource ? 1 : COIN_ICON_SCALE);
    layout::SetNumber(_rewardAmountText, isResource ? _chest->_pResourceAmount() : _chest->_pCurrencyAmount());
}

void ScreenOverlayChest::OnFrame() {
    GamePopup::OnFrame();
    const std::string placement = _pAdPlacementID();
    layout::SetAlpha(_panelCanvas, AlphaForAd(placement));
    layout::SetActive(_adNotReady, !ProjectAdFacade::IsRewardVideoAdAvailable(placement));
    layout::SetActive(_watchAdsObj, !HaveAdsBeenRemoved());
}

void ScreenOverlayChest::OnBtnWatchAd() {
    WatchAd(_pAdPlacementID(), [this](bool rewarded) {
        if (rewarded) return GiveReward();
        // The callback runs later, so the chest is tested again; the popup closes with or without
        // it.
        if (_chest) _chest->Remove();
        Close();
    });
}

void ScreenOverlayChest::OnBtnClose(bool /*playSound*/) {
    PlayClick();
    if (_chest) _chest->BeginCooldown();
    Close();
}

void ScreenOverlayChest::GiveReward() {
    if (_chest) _chest->Open();
    Close();
}
