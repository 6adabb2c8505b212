#pragma once

#include "engine/scene/component.h"
#include "game/global_defines.h"

/// A shop's trigger zone: the market is open while the player stands in it.
class ShopReveal : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ShopReveal] ";

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    GlobalDefines::EResourceType _resourceExchangeType{};

    BOOST_DESCRIBE_CLASS(ShopReveal, (engine::Component), (), (), (_resourceExchangeType))
};
