/*
 * Supplies the tracking prompt's settings from a resource, with built-in defaults as the fallback.
 */
#include "services/app/ios_app_tracking_facade.h"

#include "engine/assets/assets.h"
#include "engine/reflection/type_of.h"

ENGINE_REGISTER(VeltoEngine::iOSAppTrackingFacade);
ENGINE_REGISTER(VeltoEngine::iOSAppTrackingFacadeRuntimeSettings);

namespace VeltoEngine {

const iOSAppTrackingFacade::Settings& iOSAppTrackingFacade::_pSettings() {
    // The lookup runs once, on the first call, so a missing resource means the defaults until the
    // process ends.
    static const auto asset =
        engine::LoadResource<iOSAppTrackingFacadeRuntimeSettings>("iOSAppTrackingFacadeRuntimeSettings");
    static const Settings defaults;
    return asset ? asset->_pData() : defaults;
}

}  // namespace VeltoEngine
