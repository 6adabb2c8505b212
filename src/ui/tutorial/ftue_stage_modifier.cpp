/*
 * Registers the hint type's component with the engine's reflection.
 */
#include "ui/tutorial/ftue_stage_modifier.h"

#include "engine/reflection/type_of.h"

ENGINE_REGISTER(FtueStageModifier);
