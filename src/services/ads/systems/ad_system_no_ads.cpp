/*
 * Completes initialisation inside the call itself, so a given callback has already run when
 * Initialise returns true.
 */
#include "services/ads/systems/ad_system_no_ads.h"

#include "engine/reflection/type_of.h"

ENGINE_REGISTER(VeltoEngine::Ads::AdSystem_NoAds);

namespace VeltoEngine::Ads {

bool AdSystem_NoAds::Initialise(std::function<void()> onComplete) {
    if (onComplete) onComplete();
    return true;
}

}  // namespace VeltoEngine::Ads
