#pragma once

#include "debug/colors/hue_fader.h"
#include "debug/colors/material_color_modifier.h"
#include "framework/velto_mono_singleton.h"

/// The three colour layers of the debug tools, one each for the player, the zombies and the helpers.
class MaterialColorManager : public VeltoMonoSingleton<MaterialColorManager> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[MaterialColorManager] ";

    // Each fades its layer in on the one instance, whichever object the call came through.
    static void ShowPlayerColorChanger() { ShowLayer(&MaterialColorManager::_playerColorLayer); }
    static void ShowZombieColorChanger() { ShowLayer(&MaterialColorManager::_zombieColorLayer); }
    static void ShowHelperColorChanger() { ShowLayer(&MaterialColorManager::_helperColorLayer); }
    static void ShowAllColorChangeLayers();

    engine::Ref<HueFader> _pPlayerColorLayer() const { return _playerColorLayer; }
    engine::Ref<HueFader> _pZombieColorLayer() const { return _zombieColorLayer; }
    engine::Ref<HueFader> _pHelperColorLayer() const { return _helperColorLayer; }

private:
    static void ShowLayer(engine::Ref<HueFader> MaterialColorManager::*layer);

    engine::Ref<MaterialColorModifier> _playerColorModifier;
    engine::Ref<HueFader> _playerColorLayer;
    engine::Ref<MaterialColorModifier> _zombieColorModifier;
    engine::Ref<HueFader> _zombieColorLayer;
    engine::Ref<MaterialColorModifier> _helperColorModifier;
    engine::Ref<HueFader> _helperColorLayer;

    BOOST_DESCRIBE_CLASS(MaterialColorManager, (VeltoMonoSingleton<MaterialColorManager>), (), (),
                         (_playerColorModifier, _playerColorLayer, _zombieColorModifier, _zombieColorLayer,
                          _helperColorModifier, _helperColorLayer))
};
