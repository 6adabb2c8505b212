#pragma once

#include <vector>

#include "raft/tiles/tile_types.h"
#include "ui/popups/game_popup.h"

namespace engine {
class ScrollView;
}
class WorkbenchItem;

/// The list of blueprints for sale, open while the player stands on the workbench's tile.
class ScreenOverlayWorkbench : public GamePopupOf<ScreenOverlayWorkbench> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayWorkbench] ";
    static constexpr const char* TILE_ID = "3B_WORKBENCH";
    /// The blueprints that the home tutorial has the player buy.
    static constexpr const char* JET_ENGINE = "Jet Engine";
    static constexpr const char* ARMORY = "Armory";

    /// The name is the saved key, so renaming a blueprint forgets its purchase.
    static std::string PurchaseKey(std::string_view bluePrintName);
    static bool IsBluePrintPurchased(std::string_view bluePrintName);
    /// Rebuilds the list.
    static void UpdateBlueprints();

    void PopulateWorkbenchWithBlueprints(const std::vector<BlueprintAttributes*>& blueprints);
    /// Picks where the list scrolls to by itself during the home tutorial.
    void UpdateScrollView();
    void OnBtnPurchase();
    void OnBtnClose();

private:
    void OnShowScreen() override;
    void OnExitScreen() override;
    void OnFrame() override;
    void OnPlayerTileChanged();
    void RebuildList();

    engine::Ref<WorkbenchItem> _blueprintItemBaseObj;
    engine::Ref<engine::Transform> _scrollListTransform;
    engine::Ref<engine::ScrollView> _scrollRect;
    float _targetScrollFrac = 0;
    float _targetScrolVel = 0;
    bool _targetScrollFracComplete = false;

    BOOST_DESCRIBE_CLASS(ScreenOverlayWorkbench, (GamePopup), (OnBtnPurchase, OnBtnClose), (),
                         (_blueprintItemBaseObj, _scrollListTransform, _scrollRect))
};
