/*
 * Registers the loading screen's type with the engine and adds no behaviour.
 */
#include "ui/framework/screen_loading.h"

#include "engine/reflection/type_of.h"

ENGINE_REGISTER(ScreenLoading);
