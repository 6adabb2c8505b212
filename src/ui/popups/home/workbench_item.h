#pragma once

#include "raft/tiles/tile_types.h"
#include "ui/layout_parts.h"

/// One blueprint on the workbench's list. What it shows is what it sells: the title is the key and the cost text the
/// price.
class WorkbenchItem : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[WorkbenchItem] ";

    /// The two costs that are not a number of coins.
    static constexpr int COST_FREE = -1;
    static constexpr int COST_VIDEO = -2;

    void Present(const BlueprintAttributes& blueprint);
    void TryPurchaseBluePrint();
    void TryPurchaseViaRV();
    void OnBlueprintPurchased();
    void ToggleFtueHand(bool isActive) { layout::SetActive(_ftueHand, isActive); }

private:
    void OnStart() override;
    void OnFrame() override;
    /// 0 when the cost text is not a number.
    int ShownCost() const;

    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _costText;
    engine::Ref<engine::Image> _iconImg;
    engine::Ref<engine::SceneObject> _purchaseObj;
    engine::Ref<engine::SceneObject> _tickObj;
    engine::Ref<engine::SceneObject> _watchAdObj;
    engine::Ref<engine::SceneObject> _ftueHand;
    /// Beside the cost, when that is in coins.
    engine::Ref<engine::SceneObject> _coinObj;

    bool _isWatchingAd = false;
    bool _isAdPurchasable = false;
    bool _waitForPurchaseAdToBeReady = false;

    BOOST_DESCRIBE_CLASS(WorkbenchItem, (engine::Component), (TryPurchaseBluePrint, TryPurchaseViaRV), (),
                         (_titleText, _costText, _iconImg, _purchaseObj, _tickObj, _watchAdObj, _ftueHand, _coinObj))
};
