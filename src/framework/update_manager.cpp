/*
 * Feeds frame calls to code outside components: a component made on demand raises an event with
 * the frame time, and a forwarder that outlives scene loads calls its one function.
 */
#include "framework/update_manager.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

void UpdateManager::UpdateHandler::OnFrame() {
    _onUpdate.Raise(engine::time::Delta());
}

UpdateManager::UpdateHandler& UpdateManager::EnsureHandler() {
    if (!_updateHandler) _updateHandler = engine::SceneObject::Create("UpdateHandler").AddComponent<UpdateHandler>();
    return *_updateHandler;
}

void UpdateForwarder::OnCreate() {
    Owner().KeepAcrossLoads();
}

void UpdateForwarder::OnFrame() {
    // Through a copy, since the function may replace itself.
    if (const auto update = OnUpdateFunction) update();
}
