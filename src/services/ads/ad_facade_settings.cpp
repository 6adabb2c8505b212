/*
 * Registers the settings type with the engine and builds the list of placement ids from the loaded
 * resource, in the order of the definitions and without filtering duplicates.
 */
#include "services/ads/ad_facade_settings.h"

#include "engine/assets/assets.h"
#include "engine/reflection/type_of.h"

ENGINE_REGISTER(VeltoEngine::Ads::AdFacadeSettings);

namespace VeltoEngine::Ads {

std::vector<std::string> AdFacadeSettings::GetPlacementIDsInEditor() {
    const auto settings = engine::LoadResource<AdFacadeSettings>(RESOURCE_NAME);
    if (!settings) return {};
    std::vector<std::string> ids{NO_PLACEMENT_ID};
    for (const AdPlacementDefinition& each : settings->_pData()._adPlacements) ids.push_back(each._pPlacementID());
    return ids;
}

}  // namespace VeltoEngine::Ads
