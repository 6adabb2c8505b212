/*
 * Starts an ad facade from content written as text and gathers the results of its shows. StartAds
 * has to run before Ads or Show, which use the facade it spawns. Show passes a callback from
 * Collect, and the answers pile up in one list until TakeResults empties it.
 */
#pragma once

#include <fmt/format.h>

#include "services/ads/ad_facade.h"
#include "support/hooked_engine.h"

namespace test {

using VeltoEngine::Ads::AdFacade;
using VeltoEngine::Ads::EAdResult;

/// The game's hooks, and an ad facade over placements of every type.
class AdsEngine : public HookedEngine {
public:
    using HookedEngine::HookedEngine;

    /// `backEnd` is a component as content writes it, and `policy` further components beside the facade.
    void StartAds(const std::string& backEnd, const std::string& pacing = "{}", const std::string& policy = "") {
        WriteContent("resources/AdFacadeSettings", fmt::format(R"(
asset: AdFacadeSettings
data:
  adPlacements: [[inter, INTERSTITIAL, false], [banner, BANNER, true], [video, REWARD_VIDEO, false],
                 [other, REWARD_VIDEO, false], [wall, OFFERWALL, false]]
  interstitialSettings: {}
  removeAdsPurchaseIDs: [no_ads]
)",
                                                               pacing));
        // Doubled braces are literal ones to fmt; the single pairs take `policy` and `backEnd`, so
        // "AdSystem_NoAds: " becomes "components: {AdSystem_NoAds: }".
        Spawn(fmt::format(R"(
components: {{AdFacade: {{mainAdSystems: [Main]}}, InitialisationProxy: {{targetScript: ".:AdFacade"}}, {}}}
children: [{{name: Main, components: {{{}}}}}]
)",
                          policy, backEnd));
        Step(4);
    }

    AdFacade& Ads() { return *AdFacade::_pInstance(); }

    bool Show(const std::string& placement) { return Ads().ShowPlacement(placement, Collect()); }
    VeltoEngine::Ads::DAdResultCallback Collect() {
        // Holds a pointer to this engine, so the callback must not be called after the engine is
        // gone.
        return [this](EAdResult result) { _results.push_back(result); };
    }
    std::vector<EAdResult> TakeResults() { return std::exchange(_results, {}); }

private:
    std::vector<EAdResult> _results;
};

}  // namespace test
