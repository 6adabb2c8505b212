/*
 * Declares the video offer of extra survivors as a variant of CountdownOffer, which supplies the
 * countdown that it builds on. It overrides the base's hooks for showing, rewarding, restarting
 * the game's countdown and choosing the placement. The fields hold paired sprites and layout parts
 * for the one-helper and three-helper forms.
 */
#pragma once

#include "ui/popups/offers/countdown_offer.h"

/// Offers survivors: three at home, or one by helicopter on a voyage.
class ScreenOverlayExtraHelpersRV : public ScreenBaseOf<ScreenOverlayExtraHelpersRV, CountdownOffer> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayExtraHelpersRV] ";

private:
    void OnShowScreen() override;
    void Reward() override;
    void ResetGameCountdown() override;
    void UpdatePlacement() override;

    engine::Ref<engine::Texture> _saveBtnSprite;
    engine::Ref<engine::Texture> _helpBtnSprite;
    engine::Ref<engine::Image> _sideButtonImage;
    engine::Ref<engine::Image> _sideButtonIconImage;
    engine::Ref<engine::SceneObject> _topLeftPlay;
    engine::Ref<engine::SceneObject> _centerPlay;
    engine::Ref<engine::SceneObject> _plusHelper;
    engine::Ref<engine::Image> _headerImg;
    engine::Ref<engine::Texture> _headerSpriteOneHelper;
    engine::Ref<engine::Texture> _headerSpriteThreeHelpers;
    engine::Ref<engine::Text> _titleTxt;
    engine::Ref<engine::Text> _bodyTxt;
    engine::Ref<engine::Text> _adButtonTxt;
    engine::Ref<engine::Image> _adButtonImage;

    // The last list names the private fields for reflection. A field added above stays invisible
    // to reflection until it is listed here too.
    BOOST_DESCRIBE_CLASS(ScreenOverlayExtraHelpersRV, (CountdownOffer), (), (),
                         (_saveBtnSprite, _helpBtnSprite, _sideButtonImage, _sideButtonIconImage, _topLeftPlay,
                          _centerPlay, _plusHelper, _headerImg, _headerSpriteOneHelper, _headerSpriteThreeHelpers,
                          _titleTxt, _bodyTxt, _adButtonTxt, _adButtonImage))
};
