/*
 * Polls the back key each frame and raises one static event, as long as no blocking request is in
 * force. The first handler created becomes the shared instance that the static BlockBackButton
 * forwards to, and its requests set the flag that the polling reads.
 */
#include "ui/framework/back_button_handler.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"

ENGINE_REGISTER(BackButtonHandler);

void BackButtonHandler::BlockBackButton(bool wantBlocked, BooleanStateRequests::Source source) {
    if (!_instance) return engine::LogWarning("{}BlockBackButton: No handler", LOG_TAG);
    _instance->BlockBackButtonInternal(wantBlocked, source);
}

void BackButtonHandler::BlockBackButtonInternal(bool wantBlocked, BooleanStateRequests::Source source) {
    engine::LogMessage("{}BlockBackButton: {}, {}", LOG_TAG, engine::ToText(wantBlocked),
                       source ? source->ToString() : "");
    _backButtonDisableRequests.RequestState(wantBlocked, source);
}

void BackButtonHandler::OnCreate() {
    if (!_instance) {
        _instance = this;
        return;
    }
    engine::LogError("{}Instance already exists", LOG_TAG);
    engine::Destroy(this);
}

void BackButtonHandler::OnDestroy() {
    // A surplus handler destroys itself too, and must not clear the instance that is in use.
    if (_instance == this) _instance = nullptr;
}

void BackButtonHandler::HandleDeviceBackButton() {
    // Only the shared instance polls, so one press is announced once.
    if (_instance != this || _isBackButtonDisabled) return;
    if (engine::input::WasKeyPressed(engine::KeyCode::BACK)) OnDeviceBackButtonPressed();
}

void BackButtonHandler::OnDeviceBackButtonPressed() {
    bool isHandled = false;
    _pOnDeviceBackButtonPressed.Raise(isHandled);
}
