/*
 * Hands the owner of the other collider, not the collider itself, to the call bound for entering,
 * staying or leaving.
 */
#include "framework/scenes/trigger_collision_sender.h"

#include "engine/physics/collider.h"
#include "engine/reflection/type_of.h"

ENGINE_REGISTER(TriggerCollisionSender);

void TriggerCollisionSender::OnTriggerEnter(engine::Collider& other) {
    _onEnter.Invoke(other.Owner());
}

void TriggerCollisionSender::OnTriggerStay(engine::Collider& other) {
    _onStay.Invoke(other.Owner());
}

void TriggerCollisionSender::OnTriggerExit(engine::Collider& other) {
    _onExit.Invoke(other.Owner());
}
