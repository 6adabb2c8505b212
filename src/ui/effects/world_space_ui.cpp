/*
 * Gives the canvas the main camera for its events, once, at creation.
 */
#include "ui/effects/world_space_ui.h"

#include "engine/reflection/type_of.h"
#include "engine/render/camera.h"

ENGINE_REGISTER(WorldSpaceUI);

void WorldSpaceUI::OnCreate() {
    _canvas->SetEventCamera(engine::Camera::Main());
}
