/*
 * Gives out the scene's list of assets by moving it from the instance, and drops the shared copy
 * when the instance is destroyed.
 */
#include "framework/velto_scriptable_singleton.h"

#include "engine/reflection/type_of.h"

ENGINE_REGISTER(VeltoScriptableObjectReference);

VeltoScriptableObjectReference::Assets VeltoScriptableObjectReference::GetAllScriptableObjects() {
    const auto instance = _pInstance();
    return instance ? std::exchange(instance->_scriptableObjects, {}) : Assets();
}

void VeltoScriptableObjectReference::OnDestroy() {
    VeltoMonoSingleton::OnDestroy();
    _scriptableObjectsArray.reset();
}
