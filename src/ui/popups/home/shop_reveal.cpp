/*
 * Opens the market for this zone's resource when the player walks in and closes it when the player
 * walks out.
 */
#include "ui/popups/home/shop_reveal.h"

#include "engine/physics/collider.h"
#include "engine/reflection/type_of.h"
#include "ui/popups/home/screen_overlay_market.h"

ENGINE_REGISTER(ShopReveal);

void ShopReveal::OnTriggerEnter(engine::Collider& other) {
    const auto market = ScreenOverlayMarket::_pInstance();
    if (!other.HasTag(GlobalDefines::TAG_PLAYER) || market->_pIsShowing()) return;
    // Set before Open, because the market reads the type while it is being shown.
    market->_pResourceExchangeType(_resourceExchangeType);
    market->Open();
}

void ShopReveal::OnTriggerExit(engine::Collider& other) {
    const auto market = ScreenOverlayMarket::_pInstance();
    if (other.HasTag(GlobalDefines::TAG_PLAYER) && market->_pIsShowing()) market->OnBtnClose();
}
