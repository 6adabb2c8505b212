#pragma once

#include <functional>

#include "engine/math/vector.h"
#include "game/global_defines.h"
#include "ui/hud/screen_layer_effects.h"

// The icons that fly between the HUD and the world whenever something is gained or paid.
namespace IconFlights {

using OnLanded = std::function<void()>;

/// Tosses an icon up from a point in the world and on to a pixel of the HUD.
void Gain(ScreenLayerEffects::EMoverType icon, engine::Vec3 fromWorld, engine::Vec3 toHud, OnLanded onLanded);
/// Straight from a pixel of the HUD to a point in the world.
void Pay(ScreenLayerEffects::EMoverType icon, engine::Vec3 fromHud, engine::Vec3 toWorld, OnLanded onLanded);
/// Pay with a resource's icon, and the sounds of its flight and its landing.
void PayResource(GlobalDefines::EResourceType resourceType, engine::Vec3 fromHud, engine::Vec3 toWorld,
                 OnLanded onLanded = {});

}  // namespace IconFlights
