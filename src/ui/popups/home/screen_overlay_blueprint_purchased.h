#pragma once

#include "ui/layout_parts.h"
#include "ui/popups/game_popup.h"

/// Shows off a blueprint that has just been bought.
class ScreenOverlayBlueprintPurchased : public GamePopupOf<ScreenOverlayBlueprintPurchased> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayBlueprintPurchased] ";

    /// Does nothing while another card is showing.
    void ShowCard(std::string_view title, engine::Ref<engine::Texture> icon);
    void OnBtnOK();

private:
    void OnShowScreen() override;
    void OnExitScreen() override;

    engine::Ref<engine::CanvasGroup> _blackout;
    engine::Ref<ReactBounce> _react;
    engine::Ref<engine::Text> _cardTitle;
    engine::Ref<engine::Image> _cardIcon;

    BOOST_DESCRIBE_CLASS(ScreenOverlayBlueprintPurchased, (GamePopup), (OnBtnOK), (),
                         (_blackout, _react, _cardTitle, _cardIcon))
};
