/*
 * Formats a placement as its id, followed by the ad type in square brackets.
 */
#include "services/ads/ad_types.h"

#include <fmt/format.h>

#include "engine/reflection/enum_text.h"

namespace VeltoEngine::Ads {

std::string AdPlacementDefinition::ToString() const {
    return fmt::format("{} [{}]", _placementID, engine::ToText(_adType));
}

}  // namespace VeltoEngine::Ads
