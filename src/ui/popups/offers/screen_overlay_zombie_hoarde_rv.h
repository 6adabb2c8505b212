#pragma once

#include "ui/popups/offers/countdown_offer.h"

/// Offers a horde of zombies, and the coins they drop.
class ScreenOverlayZombieHoardeRV : public ScreenBaseOf<ScreenOverlayZombieHoardeRV, CountdownOffer> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayZombieHoardeRV] ";

private:
    void Reward() override;
    void ResetGameCountdown() override;
    void OnCountdownRestarted() override { ResetGameCountdown(); }

    BOOST_DESCRIBE_CLASS(ScreenOverlayZombieHoardeRV, (CountdownOffer), (), (), ())
};
