/*
 * Shows the configured first screen through the facade's main flow at start-up, unless some
 * requester has disabled start screens.
 */
#include "ui/framework/screen_flow_init.h"

#include "engine/reflection/type_of.h"
#include "ui/framework/screen_facade.h"

ENGINE_REGISTER(ScreenFlowInit);

BooleanStateRequests& ScreenFlowInit::_disableAddRequests() {
    // Built on first use, so requests may come in before any instance exists. The two lambdas tie
    // the requests to _isDisableAll.
    static BooleanStateRequests requests([](bool state) { _isDisableAll = state; }, [] { return _isDisableAll; });
    return requests;
}

void ScreenFlowInit::DisableAll(BooleanStateRequests::Source requester) {
    _disableAddRequests().RequestState(true, requester);
}

void ScreenFlowInit::ReenableAll(BooleanStateRequests::Source requester) {
    _disableAddRequests().RequestState(false, requester);
}

void ScreenFlowInit::startInitialising() {
    _currentState = InitialisationState::INITIALISING;
    if (!_isDisableAll) {
        const engine::Ref<ScreenFacade> facade = Facades<ScreenFacade>::Instance();
        if (!facade) return engine::LogError("{}Screen Facade not found!", LOG_TAG);
        facade->ShowScreen(_screenName, _doClearHistory, true);
    }
    // Reached when disabled too. It does not wait for the screen's transition, which may still be
    // running.
    _currentState = InitialisationState::FINISHED;
}
