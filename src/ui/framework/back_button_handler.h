#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "framework/boolean_state_requests.h"

/// Announces each press of the device's back key, unless some source has blocked it.
class BackButtonHandler : public engine::Component {
public:
    /// All subscribers of one press share its handled flag.
    using DOnDeviceBackButtonPressed = engine::Event<bool&>;

    static constexpr const char* LOG_TAG = "[BackButtonHandler] ";

    static inline DOnDeviceBackButtonPressed _pOnDeviceBackButtonPressed;

    static engine::Ref<BackButtonHandler> _pInstance() { return _instance; }
    /// A request made before there is a handler is lost.
    static void BlockBackButton(bool wantBlocked, BooleanStateRequests::Source source);

private:
    void OnCreate() override;
    void OnFrame() override { HandleDeviceBackButton(); }
    void OnDestroy() override;
    void HandleDeviceBackButton();
    void BlockBackButtonInternal(bool wantBlocked, BooleanStateRequests::Source source);
    void OnDeviceBackButtonPressed();

    static inline engine::Ref<BackButtonHandler> _instance;

    bool _isBackButtonDisabled = false;
    BooleanStateRequests _backButtonDisableRequests{[this](bool state) { _isBackButtonDisabled = state; },
                                                    [this] { return _isBackButtonDisabled; }};

    BOOST_DESCRIBE_CLASS(BackButtonHandler, (engine::Component), (), (), ())
};
