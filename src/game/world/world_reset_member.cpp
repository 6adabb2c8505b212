/*
 * Passes registration on to the static list in WorldManager and gives implementers one shared way
 * to move back.
 */
#include "game/world/world_reset_member.h"

#include "engine/reflection/type_of.h"
#include "engine/tween/tween.h"
#include "game/world/world_manager.h"

ENGINE_REGISTER(WorldResetMember);

void IWorldResetMember::RegisterWorldResetMember() {
    WorldManager::RegisterWorldResetMember(this);
}

void IWorldResetMember::UnRegisterWorldResetMember() {
    WorldManager::UnRegisterWorldResetMember(this);
}

void IWorldResetMember::ShiftBack(engine::Transform& transform, float offsetPosition) {
    const engine::Vec3 offset(0, 0, -offsetPosition);
    transform.Translate(offset);
    // A tween under way still works with positions from before the shift and would pull the object
    // back to them.
    engine::tween::ShiftWith(transform, offset);
}
