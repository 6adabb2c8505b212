/*
 * Declares the popup that trades one type of resource for coins, along with the figures it shows.
 * Bundle size and price are settled when the popup shows, while the amounts for selling everything
 * follow the stock. ShopReveal hands over the type, opens the popup and closes it again.
 */
#pragma once

#include "game/global_defines.h"
#include "ui/layout_parts.h"
#include "ui/popups/game_popup.h"

/// Sells one resource for coins, in whole bundles.
class ScreenOverlayMarket : public GamePopupOf<ScreenOverlayMarket> {
public:
    using EResourceType = GlobalDefines::EResourceType;

    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayMarket] ";

    EResourceType _pResourceExchangeType() const { return _resourceExchangeType; }
    // Call this before Open: the title, price and icons are chosen only when the popup shows.
    void _pResourceExchangeType(EResourceType type) { _resourceExchangeType = type; }

    /// Works the figures out again if the stock has changed.
    void RefreshUI(bool updateText);
    /// Sells one bundle; false when the stock is short of one.
    bool ExchangeResourceForCoins();
    // Pauses between bundles, so it has to be run through StartRoutine.
    engine::Routine ExchangeAllResourceForCoins();
    void SendResource(engine::Vec3 fromPos, EResourceType resourceType);

    // With less than a bundle in stock this only clicks.
    void OnBtnExchangeCoinForBaseResource();
    void OnBtnExchangeCoinForAllResource();
    void OnBtnClose();

private:
    void OnShowScreen() override;
    void OnFrame() override;
    // The stick stays on screen, so the player can walk out of the shop's zone, which closes the
    // market.
    bool HidesStick() const override { return false; }
    void SetUpShop(std::string_view name, engine::Ref<engine::Texture> icon, int bundleSize, int price);
    void SetIcons(engine::Ref<engine::Texture> icon);

    EResourceType _resourceExchangeType{};
    engine::Ref<engine::Texture> woodIcon;
    engine::Ref<engine::Texture> metalIcon;
    engine::Ref<engine::Texture> ropeIcon;
    engine::Ref<engine::Image> _resourceImg;
    engine::Ref<engine::Image> _resourceImgAll;
    /// Where sold units fly to and coins start; the player unless set.
    engine::Ref<engine::Transform> _collectionPointTransform;
    engine::Ref<engine::Text> _popupTitleText;
    engine::Ref<engine::Text> _needResText;
    engine::Ref<engine::Text> _sourceText;
    engine::Ref<engine::Text> _destinationText;
    engine::Ref<engine::Text> _sourceAllResText;
    engine::Ref<engine::Text> _destinationAllResText;
    engine::Ref<engine::SceneObject> _AllInnerContentObj;

    // Kept at 1 or more, since the stock is divided by it.
    int _resourcePerExchange = 1;
    int _coinsPerExchange = 0;
    // The largest multiple of the bundle size in stock. At 0 the part of the popup for selling
    // everything is hidden.
    int _resourceAllAmount = 0;
    int _coinsForAllResource = 0;
    // The stock at the last refresh; empty when the next refresh has to run whatever the stock is.
    std::optional<int> _prevResourceAmount;

    BOOST_DESCRIBE_CLASS(ScreenOverlayMarket, (GamePopup),
                         (OnBtnExchangeCoinForBaseResource, OnBtnExchangeCoinForAllResource, OnBtnClose), (),
                         (woodIcon, metalIcon, ropeIcon, _resourceImg, _resourceImgAll, _collectionPointTransform,
                          _popupTitleText, _needResText, _sourceText, _destinationText, _sourceAllResText,
                          _destinationAllResText, _AllInnerContentObj))
};
