/*
 * Dresses the countdown offer for one of two settings: at home it brings three helpers, on a
 * voyage it sends for one. The texts, colours and positions are applied once per showing, while
 * the placement is set again in each frame that the base class runs. CountdownOffer does the
 * timing and calls back for the reward.
 */
#include "ui/popups/offers/screen_overlay_extra_helpers_rv.h"

#include "engine/reflection/type_of.h"
#include "game/game_manager.h"

namespace {

// Has to agree with the number written out in the body text of AT_HOME.
constexpr int HELPERS_AT_HOME = 3;

/// What differs between the offer at home and on a voyage.
struct Presentation {
    const char* placement;
    const char* title;
    const char* body;
    const char* adButtonText;
    engine::Color adButtonColor;
    float sideIconX;
    float sideButtonX;
    float headerScale;
};

constexpr Presentation AT_HOME{
    .placement = "sa_survivors",
    .title = "帮助幸存者!",
    .body = "<b>3</b> 个幸存者找到了你的基地，需要你的帮助！",
    .adButtonText = "欢迎!",
    .adButtonColor = {0.7372549f, 0.2941177f, 0.9019608f},
    .sideIconX = -2,
    .sideButtonX = -91,
    .headerScale = 1,
};

constexpr Presentation ON_VOYAGE{
    .placement = "Askforhelp",
    .title = " ",
    .body = "<b>呼叫直升飞机!<b> 在你的筏子上再找一个帮手!",
    .adButtonText = "",
    .adButtonColor = {0.1941177f, 0.9372549f, 0.019608f},
    .sideIconX = -27.67f,
    .sideButtonX = -73.4f,
    .headerScale = 0.82f,
};

const Presentation& CurrentPresentation() {
    return GameManager::IsAtHomeSafeArea() ? AT_HOME : ON_VOYAGE;
}

void SetSpriteAndX(engine::Ref<engine::Image> image, engine::Ref<engine::Texture> sprite, float x) {
    if (!image) return;
    image->SetSprite(sprite);
    // Only x comes from the table; y stays as the layout has it.
    image->GetRect().SetAnchoredPosition({x, image->GetRect().AnchoredPosition().y});
}

}  // namespace

ENGINE_REGISTER(ScreenOverlayExtraHelpersRV);

void ScreenOverlayExtraHelpersRV::OnShowScreen() {
    CountdownOffer::OnShowScreen();
    const bool isHome = GameManager::IsAtHomeSafeArea();
    const Presentation& look = CurrentPresentation();
    const auto survivors = isHome ? _headerSpriteThreeHelpers : _headerSpriteOneHelper;

    layout::SetText(_titleTxt, look.title);
    layout::SetText(_bodyTxt, look.body);
    layout::SetText(_adButtonTxt, look.adButtonText);
    // The table's colours leave alpha out, so the button keeps the alpha it has.
    if (_adButtonImage) _adButtonImage->SetColor(look.adButtonColor.WithAlpha(_adButtonImage->Alpha()));
    SetSpriteAndX(_sideButtonIconImage, survivors, look.sideIconX);
    SetSpriteAndX(_sideButtonImage, isHome ? _saveBtnSprite : _helpBtnSprite, look.sideButtonX);
    layout::SetSprite(_headerImg, survivors);
    layout::SetScale(_headerImg, look.headerScale);
    // All three are set on every showing, because the last one may have been in the other setting.
    layout::SetActive(_centerPlay, isHome);
    layout::SetActive(_topLeftPlay, !isHome);
    layout::SetActive(_plusHelper, !isHome);
}

void ScreenOverlayExtraHelpersRV::Reward() {
    // The setting is asked for again here, so the reward goes by where the player is when it is
    // given.
    GameManager::IsAtHomeSafeArea() ? GameManager::AddExtraHelpers(HELPERS_AT_HOME) : GameManager::StartSendForHelper();
}

void ScreenOverlayExtraHelpersRV::ResetGameCountdown() {
    GameManager::ResetExtraHelpersRVCountdown();
}

void ScreenOverlayExtraHelpersRV::UpdatePlacement() {
    // Keeps the base class's checks for a ready video on the slot that belongs to the present
    // setting.
    _adPlacementID = CurrentPresentation().placement;
}
