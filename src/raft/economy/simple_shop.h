#pragma once

#include "game/global_defines.h"
#include "ui/effects/speech_bubble.h"

/// A spot that buys one resource from the player who stands in it, faster and faster.
class SimpleShop : public engine::Component {
public:
    void ShowSignAlert() { _shopSignBubble->Show(); }
    void HideSignAlert() { _shopSignBubble->Hide(); }

    /// One exchange, all or nothing. True when the run goes on.
    bool ExchangeResourceForCurrency();

private:
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Routine ShopCoinExchange();
    void SendResource(engine::Vec3 fromPos, GlobalDefines::EResourceType resourceType) const;

    static constexpr float START_DELAY = 1;

    engine::Ref<SpeechBubble> _shopSignBubble;
    GlobalDefines::EResourceType _resourceExchangeType = GlobalDefines::EResourceType::WOOD;
    int _resourcePerExchange = 1;
    /// The tuning table has the last word for wood, metal and rope.
    int _coinsPerExchange = 1;
    engine::Ref<engine::Texture> woodIcon;
    engine::Ref<engine::Texture> metalIcon;
    engine::Ref<engine::Texture> ropeIcon;
    engine::Ref<engine::Transform> _collectionPointTransform;

    float _startExchangeDelay = START_DELAY;
    float _exchangeTime = 0;
    bool _exchangeInProgress = false;

    BOOST_DESCRIBE_CLASS(SimpleShop, (engine::Component), (ShowSignAlert, HideSignAlert), (),
                         (_shopSignBubble, _resourceExchangeType, _resourcePerExchange, _coinsPerExchange, woodIcon,
                          metalIcon, ropeIcon, _collectionPointTransform))
};
