/*
 * Registers three component types and holds the single fog state behind SceneFog().
 */
#include "engine/render/light.h"

#include "engine/reflection/type_of.h"

namespace engine {

ENGINE_REGISTER(Light);
ENGINE_REGISTER(ShadowAnchor);
ENGINE_REGISTER(Fog);

FogSettings& SceneFog() {
    static FogSettings fog;
    return fog;
}

}  // namespace engine
