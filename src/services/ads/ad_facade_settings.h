#pragma once

#include <string>
#include <vector>

#include "services/ads/ad_facade.h"
#include "utilities/serializable_wrapper.h"
#include "utilities/string_set_attribute.h"

namespace VeltoEngine::Ads {

/// The resource that defines the placements and the pacing.
class AdFacadeSettings : public SerializableWrapper<AdFacade::Settings> {
public:
    static constexpr const char* RESOURCE_NAME = "AdFacadeSettings";
    static constexpr const char* NO_PLACEMENT_ID = "(none)";

    /// For authoring tools: NO_PLACEMENT_ID and then every placement's id, or nothing without the resource.
    static std::vector<std::string> GetPlacementIDsInEditor();

    BOOST_DESCRIBE_CLASS(AdFacadeSettings, (SerializableWrapper<AdFacade::Settings>), (GetPlacementIDsInEditor), (), ())
};

/// Restricts a text setting to the placement ids.
class AdPlacementIDAttribute : public StringSetAttribute {
public:
    AdPlacementIDAttribute() : StringSetAttribute(std::type_identity<AdFacadeSettings>(), "GetPlacementIDsInEditor") {}
};

}  // namespace VeltoEngine::Ads
