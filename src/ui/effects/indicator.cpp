/*
 * Each frame, gives the mark its root's angles negated, with 180 added about z.
 */
#include "ui/effects/indicator.h"

#include "engine/reflection/type_of.h"

ENGINE_REGISTER(Indicator);

void Indicator::OnFrame() {
    const engine::Vec3 angles = engine::EulerAngles(_root->GetTransform().LocalRotation());
    _mark->GetTransform().SetLocalRotation(engine::Euler({-angles.x, -angles.y, 180 - angles.z}));
}
