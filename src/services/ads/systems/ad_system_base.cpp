/*
 * Routes each request to the controller of the placement's ad type and translates the game's
 * placement ids into the network's. FindController is the common step: a type without a controller
 * gives null, which the callers turn into NOT_READY, false or nothing at all. OnFrame passes the
 * time to the rewarded-video controller.
 */
#include "services/ads/systems/ad_system_base.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace VeltoEngine::Ads {

void AdSystemBase::OnFrame() {
    _rewardVideoAdController.Tick(engine::time::Delta());
}

AdControllerBase* AdSystemBase::FindController(EAdType adType) const {
    const auto found = _adControllers.find(adType);
    return found == _adControllers.end() ? nullptr : found->second;
}

EAdState AdSystemBase::GetAdState(EAdType adType) {
    const AdControllerBase* controller = FindController(adType);
    // Answers with READY or NOT_READY alone; the overload for a placement passes on whatever state
    // its controller reports.
    return controller && controller->CheckAdReady({}) ? EAdState::READY : EAdState::NOT_READY;
}

EAdState AdSystemBase::GetAdState(const AdPlacementDefinition& placementDef) {
    AdControllerBase* controller = FindController(placementDef._pAdType());
    return controller ? controller->GetAdState(placementDef._pPlacementID()) : EAdState::NOT_READY;
}

bool AdSystemBase::PrepareAd(const AdPlacementDefinition& placementDef) {
    AdControllerBase* controller = FindController(placementDef._pAdType());
    return controller && controller->PrepareAd(placementDef._pPlacementID());
}

bool AdSystemBase::ShowAd(const AdPlacementDefinition& placementDef, DAdResultCallback onResult) {
    AdControllerBase* controller = FindController(placementDef._pAdType());
    // With no controller the callback is dropped uncalled, and false tells the caller not to wait
    // for it.
    return controller && controller->ShowAd(placementDef._pPlacementID(), std::move(onResult));
}

bool AdSystemBase::HideBanner(const AdPlacementDefinition& placementDef) {
    // Goes to the banner controller whatever ad type the placement has.
    return _bannerAdController.HideBanner(placementDef._pPlacementID());
}

void AdSystemBase::OnPlacementError(const AdPlacementDefinition& placementDef, std::string_view errorMessage) {
    AdControllerBase* controller = FindController(placementDef._pAdType());
    if (controller) controller->OnError(placementDef._pPlacementID(), errorMessage);
}

const std::map<std::string, std::string>& AdSystemBase::_pPlacementIdMap() {
    if (_runtimePlacementIdMap) return *_runtimePlacementIdMap;
    auto& ids = _runtimePlacementIdMap.emplace();
    // Built once, so later edits of the list are not seen. If a game id is listed twice, the last
    // entry wins.
    for (const PlacementIdMapEntry& entry : _placementIdMap) ids[entry._appPlacementId] = entry._sysPlacementId;
    return ids;
}

std::string AdSystemBase::ValidatePlacementId(const std::string& placementID) {
    const auto& ids = _pPlacementIdMap();
    // With "inter" mapped to "net_a", "inter" gives "net_a" and "other" is logged and gives an
    // empty id. An id that is already empty comes back without an error.
    if (placementID.empty() || ids.empty()) return placementID;
    if (const auto found = ids.find(placementID); found != ids.end()) return found->second;
    engine::LogError("{}ValidatePlacementId: Invalid placement ID: {}", LOG_TAG, placementID);
    return {};
}

}  // namespace VeltoEngine::Ads
