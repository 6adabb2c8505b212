/*
 * Shows short texts in the world that live for one frame. Draw takes an instance from the pool and
 * sets it up, and the late frame step then keeps it turned with its camera.
 */
#include "debug/diagnostics/debug_floating_text.h"

#include "debug/diagnostics/debug_floating_text_pool.h"
#include "engine/canvas/text.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(DebugFloatingText);

void DebugFloatingText::Draw(engine::Vec3 position, engine::Vec3 camSpaceOffset, std::string_view text,
                             engine::Color colour, engine::Ref<engine::Transform> cameraTrans) {
    const engine::Ref<DebugFloatingText> instance = DebugFloatingTextPool::_pInstance()->InstantiateTyped();
    if (!instance) return;
    // Only the offset goes through the camera's matrix, as a direction, so the camera's own
    // position is not added.
    if (cameraTrans) position += engine::TransformVector(cameraTrans->LocalToWorld(), camSpaceOffset);
    instance->GetTransform().SetPosition(position);
    instance->SetText(text);
    instance->SetColour(colour);
    instance->SetCamera(cameraTrans);
}

void DebugFloatingText::SetText(std::string_view newText) {
    if (_uiText) _uiText->SetText(newText);
}

void DebugFloatingText::SetColour(engine::Color newColour) {
    if (_uiText) _uiText->SetColor(newColour);
}

// Null is stored too; the text then keeps the rotation it has.
void DebugFloatingText::SetCamera(engine::Ref<engine::Transform> newCameraTrans) {
    if (newCameraTrans == _cameraTrans) return;
    _cameraTrans = newCameraTrans;
    FaceCamera();
}

void DebugFloatingText::FaceCamera() {
    if (!_cameraTrans) return;
    // Uses the camera's own axes, not the direction to it, so texts off to the side stay parallel
    // to the screen.
    GetTransform().SetRotation(engine::LookRotation(_cameraTrans->Forward(), _cameraTrans->Up()));
}

void DebugFloatingText::OnLateFrame() {
    FaceCamera();
}
