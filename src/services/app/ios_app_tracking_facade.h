#pragma once

#include "framework/startup/initialisation_object.h"
#include "utilities/serializable_wrapper.h"

namespace VeltoEngine {

/// The start-up job for the tracking-permission prompt of iOS. Anywhere else it finishes at once.
class iOSAppTrackingFacade : public InitialisationObject {
public:
    struct Settings {
        float _maxTimeToWaitForSystemPopupSecs = 1;

        BOOST_DESCRIBE_CLASS(Settings, (), (_maxTimeToWaitForSystemPopupSecs), (), ())
    };

    /// Those of the resource "iOSAppTrackingFacadeRuntimeSettings", or the defaults.
    static const Settings& _pSettings();

private:
    void startInitialising() override { _currentState = InitialisationState::FINISHED; }

    BOOST_DESCRIBE_CLASS(iOSAppTrackingFacade, (InitialisationObject), (), (), ())
};

class iOSAppTrackingFacadeRuntimeSettings : public SerializableWrapper<iOSAppTrackingFacade::Settings> {
    BOOST_DESCRIBE_CLASS(iOSAppTrackingFacadeRuntimeSettings, (SerializableWrapper<iOSAppTrackingFacade::Settings>), (),
                         (), ())
};

}  // namespace VeltoEngine
