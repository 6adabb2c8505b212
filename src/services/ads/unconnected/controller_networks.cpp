/*
 * Gives these back-ends what they do beyond their shared inactive base: a search for an ad unit, a
 * cached video state, and controllers kept by placement. The TapDaq placement methods all go
 * through GetAdController and turn a missing controller into NOT_READY, false or no action.
 */
#include "services/ads/unconnected/controller_networks.h"

#include "engine/reflection/enum_text.h"
#include "engine/reflection/type_of.h"

ENGINE_REGISTER(VeltoEngine::Ads::AdSystem_Adincube);
ENGINE_REGISTER(VeltoEngine::Ads::AdSystem_AppLovin);
ENGINE_REGISTER(VeltoEngine::Ads::AdSystem_IronSource);
ENGINE_REGISTER(VeltoEngine::Ads::AdSystem_TapDaq);

namespace VeltoEngine::Ads {
namespace {

std::unique_ptr<AdControllerBase> CreateAdController(EAdType type, const std::string& placementID) {
    switch (type) {
        case EAdType::REWARD_VIDEO: return std::make_unique<RewardVideoAdController>(placementID);
        case EAdType::BANNER: return std::make_unique<BannerAdController>(placementID);
        case EAdType::INTERSTITIAL: return std::make_unique<InterstitialAdController>(placementID);
        // Null tells GetAdController that the type has no controller.
        default: return nullptr;
    }
}

}  // namespace

// With an iOS banner A followed by Android banners B and C, a banner search gives B. No match
// gives nullopt.
std::optional<std::string> AdSystem_AppLovin::FindAdUnitId(EAdType adType) const {
    for (const AdUnit& unit : _adUnits) {
        if (unit._platform == ETargetPlatform::ANDROID && unit._adType == adType) return unit._adUnitId;
    }
    return std::nullopt;
}

void AdSystem_IronSource::OnRewardVideoAvailabilityChanged(bool isAvailable) {
    // Read before the report below, so the cache holds the state from before that report. Losing
    // availability only refreshes the cache.
    _rvAdStateCached = GetAdState(EAdType::REWARD_VIDEO);
    if (isAvailable) OnRewardVideoAdReady();
}

AdControllerBase* AdSystem_TapDaq::GetAdController(const AdPlacementDefinition& placementDef) {
    const std::string& id = placementDef._pPlacementID();
    if (id.empty()) {
        engine::LogError("{}GetPlacementData: Null or empty placement ID", LOG_TAG);
        return nullptr;
    }
    // The id alone is the key, so the first definition seen with an id fixes its controller's
    // type. An unsupported type leaves a null entry, and each later call tries and logs again.
    auto& controller = _adControllers[id];
    if (!controller) controller = CreateAdController(placementDef._pAdType(), id);
    if (!controller) {
        engine::LogError("{}GetAdController: Unexpected ad type: {}", LOG_TAG, engine::ToText(placementDef._pAdType()));
    }
    return controller.get();
}

// Even a state query can create the controller, which is why it is not const.
EAdState AdSystem_TapDaq::GetAdState(const AdPlacementDefinition& placementDef) {
    AdControllerBase* controller = GetAdController(placementDef);
    return controller ? controller->GetAdState(placementDef._pPlacementID()) : EAdState::NOT_READY;
}

bool AdSystem_TapDaq::PreparePlacement(const AdPlacementDefinition& placementDef) {
    AdControllerBase* controller = GetAdController(placementDef);
    return controller && controller->PrepareAd(placementDef._pPlacementID());
}

bool AdSystem_TapDaq::ShowPlacement(const AdPlacementDefinition& placementDef, DAdResultCallback onResult) {
    AdControllerBase* controller = GetAdController(placementDef);
    // Without a controller this returns false and onResult is never called.
    return controller && controller->ShowAd(placementDef._pPlacementID(), std::move(onResult));
}

bool AdSystem_TapDaq::HideBanner(const AdPlacementDefinition& placementDef) {
    // The cast gives null both for a missing controller and for one that is not a banner's, so
    // either returns false.
    auto* banner = dynamic_cast<BannerAdController*>(GetAdController(placementDef));
    return banner && banner->HideBanner(placementDef._pPlacementID());
}

void AdSystem_TapDaq::OnPlacementError(const AdPlacementDefinition& placementDef) {
    AdControllerBase* controller = GetAdController(placementDef);
    if (controller) controller->OnError(placementDef._pPlacementID(), "Unknown external error");
}

}  // namespace VeltoEngine::Ads
