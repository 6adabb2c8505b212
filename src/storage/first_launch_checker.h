#pragma once

#include <string>

#include "engine/scene/component.h"
#include "framework/startup/initialisation_proxy.h"

namespace VeltoEngine {

/// Decides, once a run, whether this is the app's first launch on the device. It belongs in the first scene.
class FirstLaunchChecker : public engine::Component, public InitialisationProxy::ITarget {
public:
    static constexpr const char* LOG_TAG = "[FirstLaunchChecker] ";

    /// True for the whole of the first run.
    static bool _pIsFirstLaunch();

    InitialisationState _pInitialisationState() const override { return _initState; }
    void _pInitialisationState(InitialisationState value) override { _initState = value; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initState; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    static void CheckSetFirstLaunchValue();

    /// A preference key whose presence also counts as an earlier launch.
    std::string _altCheckPlayerPrefsKey;
    InitialisationState _initState = InitialisationState::WAITING_TO_START;

    BOOST_DESCRIBE_CLASS(FirstLaunchChecker, (engine::Component), (), (), (_altCheckPlayerPrefsKey))
};

}  // namespace VeltoEngine
