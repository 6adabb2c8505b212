/*
 * Registers PointerCalls with the engine's reflection; its behaviour is all inline.
 */
#include "engine/canvas/events/pointer_calls.h"

#include "engine/reflection/type_of.h"

namespace engine {

ENGINE_REGISTER(PointerCalls);

}  // namespace engine
