#include "audio/visuals/rotators.h"

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(RotateY);
ENGINE_REGISTER(RotateUIElement);

void RotateY::OnFrame() {
    // The y angle is applied last, so adding to it is a turn about the world's up.
    GetTransform().RotateWorld(engine::AngleAxis(engine::time::Delta(), engine::UP));
}

void RotateUIElement::OnPhysicsStep() {
    GetTransform().RotateLocal(engine::AngleAxis(engine::time::PHYSICS_STEP * 360 * speed, engine::FORWARD));
}
