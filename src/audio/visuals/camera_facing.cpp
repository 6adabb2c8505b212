/*
 * Copies the camera's rotation instead of aiming at its position, so objects in different places
 * all face alike.
 */
#include "audio/visuals/camera_facing.h"

#include "engine/reflection/type_of.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(FaceCamera);
ENGINE_REGISTER(LookAtCamera);

void FaceCamera::OnFrame() {
    if (const auto camera = engine::Camera::Main()) GetTransform().SetRotation(camera->GetTransform().Rotation());
}

void LookAtCamera::OnFrame() {
    // Looks only while the reference is empty, so a later main camera is not picked up.
    if (!_cameraTrans && engine::Camera::Main()) _cameraTrans = engine::Camera::Main()->GetTransform();
    if (_cameraTrans) GetTransform().SetRotation(_cameraTrans->Rotation());
}
