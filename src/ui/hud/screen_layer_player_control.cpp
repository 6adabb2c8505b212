/*
 * Registers the layer with the engine; its behaviour is all inline.
 */
#include "ui/hud/screen_layer_player_control.h"

#include "engine/reflection/type_of.h"

ENGINE_REGISTER(ScreenLayerPlayerControl);
