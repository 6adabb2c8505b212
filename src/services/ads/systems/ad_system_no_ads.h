#pragma once

#include "engine/scene/component.h"
#include "services/ads/i_ad_system.h"

namespace VeltoEngine::Ads {

/// The shipped back-end: it shows nothing, and answers at once as if the ad had run to its end.
class AdSystem_NoAds : public engine::Component, public IAdSystem {
public:
    static constexpr const char* LOG_TAG = "[AdSystem_NoAds] ";

    std::string _pAdSystemId() const override { return "NoAds"; }
    bool _pWantActive() const override { return true; }
    bool Initialise(std::function<void()> onComplete) override;
    bool SupportsAdType(EAdType) const override { return true; }
    EAdState GetAdState(const AdPlacementDefinition&) override { return EAdState::READY; }
    bool PreparePlacement(const AdPlacementDefinition&) override { return true; }
    bool ShowPlacement(const AdPlacementDefinition&, DAdResultCallback onResult) override {
        return Deliver(onResult, EAdResult::OK_COMPLETED);
    }
    bool HideBanner(const AdPlacementDefinition&) override { return true; }

    BOOST_DESCRIBE_CLASS(AdSystem_NoAds, (engine::Component), (), (), ())
};

}  // namespace VeltoEngine::Ads
