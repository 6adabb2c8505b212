/*
 * Fades in the debug colour layers. Each static call passes a member pointer to ShowLayer, which
 * looks it up on the singleton and does nothing if the instance or fader is null.
 */
#include "debug/colors/material_color_manager.h"

#include "engine/reflection/type_of.h"

ENGINE_REGISTER(MaterialColorManager);

namespace {
constexpr float SHOW_SECONDS = 1;
}

void MaterialColorManager::ShowAllColorChangeLayers() {
    ShowPlayerColorChanger();
    ShowZombieColorChanger();
    ShowHelperColorChanger();
}

void MaterialColorManager::ShowLayer(engine::Ref<HueFader> MaterialColorManager::*layer) {
    const engine::Ref<MaterialColorManager> instance = _pInstance();
    if (!instance) return;
    if (const engine::Ref<HueFader> fader = (*instance).*layer) fader->Fade(1, SHOW_SECONDS, true);
}
