/*
 * Drives a platform service through signing in and out and announces each change of state. The
 * platform's _pIsSignedIn decides the settled state, which is refreshed on every query and after
 * every operation. Each save records whether the user is signed in, and Initialize uses that
 * record to sign in again.
 */
#include "services/app/sign_in_service.h"

#include "engine/core/log.h"
#include "engine/reflection/enum_text.h"
#include "storage/save_data/save_data_facade.h"

namespace VeltoEngine {

using SaveData::SaveDataFacade;

SignInService::ESignInState SignInService::_pSignInState() {
    SetSignedInOrOut();
    return _signInState;
}

bool SignInService::_pIsBusy() {
    const ESignInState state = _pSignInState();
    return state == ESignInState::SIGNING_IN || state == ESignInState::SIGNING_OUT;
}

bool SignInService::_pWasSignedIn() const {
    // Only the key's presence counts, which is why SaveSignedInState deletes it instead of storing
    // false.
    return SaveDataFacade::HasKey(_pSignedInStateSaveKey());
}

void SignInService::Initialize(OnResult onResult) {
    SaveDataFacade::_pOnSave().Subscribe(this, &SignInService::SaveSignedInState);
    _Initialize([self = engine::Ref(this), onResult] {
        self->SetSignedInOrOut();
        if (self->_pWasSignedIn() && self->_pCanSignIn()) return self->SignIn(true, onResult);
        if (onResult) onResult();
    });
}

void SignInService::SignIn(bool isAutoSignIn, OnResult onResult) {
    if (!CheckState(ESignInState::SIGNED_OUT, "SignIn")) {
        // The caller hears back even when the request is refused, so a start-up chain waiting on
        // this does not stall.
        if (onResult) onResult();
        return;
    }
    SetSignInState(ESignInState::SIGNING_IN);
    _SignIn(isAutoSignIn, [self = engine::Ref(this), onResult] {
        self->SetSignedInOrOut();
        if (onResult) onResult();
    });
}

void SignInService::SignOut() {
    if (!CheckState(ESignInState::SIGNED_IN, "SignOut")) return;
    SetSignInState(ESignInState::SIGNING_OUT);
    _SignOut();
    SetSignedInOrOut();
}

void SignInService::SetSignedInOrOut() {
    SetSignInState(_pIsSignedIn() ? ESignInState::SIGNED_IN : ESignInState::SIGNED_OUT);
}

void SignInService::SetSignInState(ESignInState state) {
    // Queries come through here too, so without this test each of them would raise the event.
    if (state == _signInState) return;
    _signInState = state;
    _OnSignInStateChanged.Raise();
}

bool SignInService::CheckState(ESignInState expected, std::string_view operation) {
    // The query refreshes _signInState, so the message below logs the current state.
    if (_pSignInState() == expected) return true;
    engine::LogError("{}{}: Unexpected sign in state:{}", _pLogTag(), operation, engine::ToText(_signInState));
    return false;
}

void SignInService::SaveSignedInState() {
    if (_pIsSignedIn()) return SaveDataFacade::SetBool(_pSignedInStateSaveKey(), true);
    SaveDataFacade::DeleteKey(_pSignedInStateSaveKey());
}

}  // namespace VeltoEngine
