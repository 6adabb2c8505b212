/*
 * Shows a blueprint as a row and sells it for nothing, for coins or for a reward video. Present
 * has to come before OnStart, which reads the title and cost back from the texts to decide which
 * buttons show. A video that is not ready by then is waited for in OnFrame. Both ways of buying
 * end in OnBlueprintPurchased, which saves the purchase, rebuilds the list and shows the card.
 */
#include "ui/popups/home/workbench_item.h"

#include "audio/sound/audio_helper.h"
#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/text/number_text.h"
#include "raft/economy/currency_manager.h"
#include "services/ads/project_ad_facade.h"
#include "services/analytics/project_analytics_facade.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/popups/home/screen_overlay_blueprint_purchased.h"
#include "ui/popups/home/screen_overlay_workbench.h"

using VeltoEngine::SaveData::SaveDataFacade;

namespace {

constexpr const char* PLACEMENT = "bp_trees";
// Present writes this and TryPurchaseBluePrint looks for it, so both have to use the same text.
constexpr const char* FREE_TEXT = "获得";

}  // namespace

ENGINE_REGISTER(WorkbenchItem);

void WorkbenchItem::Present(const BlueprintAttributes& blueprint) {
    const int cost = blueprint._workbenchCost;
    _titleText->SetText(blueprint._workbenchName);
    // A video row gets the text "-2", which OnStart reads back as COST_VIDEO.
    _costText->SetText(cost == COST_FREE ? FREE_TEXT : std::to_string(cost));
    _iconImg->SetSprite(blueprint._workbenchIcon);
    layout::SetActive(_coinObj, cost >= 0);
    layout::SetActive(_purchaseObj,
                      cost != 0 && !ScreenOverlayWorkbench::IsBluePrintPurchased(blueprint._workbenchName));
}

void WorkbenchItem::OnStart() {
    const bool isBought = ScreenOverlayWorkbench::IsBluePrintPurchased(_titleText->PlainText());
    const bool isAdReady = ProjectAdFacade::IsRewardVideoAdAvailable(PLACEMENT);
    _isAdPurchasable = !isBought && ShownCost() == COST_VIDEO;
    _waitForPurchaseAdToBeReady = !isBought && !isAdReady;
    layout::SetActive(_tickObj, isBought);
    layout::SetActive(_watchAdObj, _isAdPurchasable && isAdReady);
    layout::SetActive(_purchaseObj, !isBought && !_isAdPurchasable);
}

void WorkbenchItem::OnFrame() {
    if (!_waitForPurchaseAdToBeReady || !ProjectAdFacade::IsRewardVideoAdAvailable(PLACEMENT)) return;
    _waitForPurchaseAdToBeReady = false;
    layout::SetActive(_watchAdObj, _isAdPurchasable);
    ProjectAnalyticsFacade::OnRewardVideoAdOffered(PLACEMENT);
}

int WorkbenchItem::ShownCost() const {
    // The text of a free row does not parse and gives 0, while a video row gives -2.
    return engine::Parse<int>(_costText->GetText()).value_or(0);
}

void WorkbenchItem::TryPurchaseBluePrint() {
    if (!_costText->GetText().starts_with(FREE_TEXT)) {
        // With 49 coins and a price of 50 this returns before anything is deducted or saved.
        if (CurrencyManager::_pCoins() < ShownCost()) return;
        CurrencyManager::DeductCoins(ShownCost());
    }
    ToggleFtueHand(false);
    OnBlueprintPurchased();
}

void WorkbenchItem::TryPurchaseViaRV() {
    // Further taps are ignored until the callback clears the flag.
    if (std::exchange(_isWatchingAd, true)) return;
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_BUTTON_CLICK);
    ProjectAdFacade::ShowRewardVideoAd(PLACEMENT, [self = engine::Ref(*this)](bool rewarded) {
        // The list may have been rebuilt while the video ran, and this row destroyed with it.
        if (!self) return;
        self->_isWatchingAd = false;
        if (rewarded) self->OnBlueprintPurchased();
    });
}

void WorkbenchItem::OnBlueprintPurchased() {
    const std::string name = _titleText->PlainText();
    const std::string key = ScreenOverlayWorkbench::PurchaseKey(name);
    engine::LogMessage("workbenchsaveload: saveKey[{}]", key);
    // Saved before the rebuild, because the new rows read this key to choose between the tick and
    // the price.
    SaveDataFacade::SetBool(key, true);
    ProjectAnalyticsFacade::OnBlueprintPurchased();

    ScreenOverlayWorkbench::UpdateBlueprints();
    // Reopened only if it is still showing, so a video that ends after the player has left does
    // not bring the popup back.
    if (const auto workbench = ScreenOverlayWorkbench::_pInstance(); workbench->_pIsShowing()) {
        workbench->Close();
        workbench->Open();
    }
    ScreenOverlayBlueprintPurchased::_pInstance()->ShowCard(name, _iconImg->Sprite());
}
