/*
 * Answers touch queries from an installed override, or else from the base touch source, and has
 * the input module create and read such a source.
 */
#include "ui/input/overridable_input.h"

#include "engine/reflection/type_of.h"

namespace VeltoEngine {

ENGINE_REGISTER(OverridableInput);
ENGINE_REGISTER(OverridableInputModule);

int OverridableInput::TouchCount() {
    // The copy keeps the function alive while it runs, since an override may clear the member it
    // came from during the call.
    const GetTouchCountFn replacement = _getTouchCountOverride;
    return replacement ? replacement() : TouchSource::TouchCount();
}

engine::Touch OverridableInput::GetTouch(int index) {
    const GetTouchFn replacement = _getTouchOverride;
    return replacement ? replacement(index) : TouchSource::GetTouch(index);
}

void OverridableInput::OnCreate() {
    TouchSource::OnCreate();
    if (!_instance) _instance = this;
}

void OverridableInput::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    TouchSource::OnDestroy();
}

void OverridableInputModule::OnCreate() {
    InputModule::OnCreate();
    SetTouchSource(Owner().AddComponent<OverridableInput>());
}

}  // namespace VeltoEngine
