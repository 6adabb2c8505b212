/*
 * Collects the renderers on and below the object once, at creation, so ones added later are not
 * switched when the object comes into or leaves view.
 */
#include "audio/visuals/culling_group_member.h"

#include "engine/reflection/type_of.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(CullingGroupMember);

engine::Vec3 CullingGroupMember::_pCullingPosition() const {
    return GetTransform().Position();
}

void CullingGroupMember::OnCreate() {
    _renderers = GetComponentsInChildren<engine::Renderer>();
}

void CullingGroupMember::SetRenderersEnabled(bool enabled) {
    for (const engine::Ref<engine::Renderer>& renderer : _renderers) {
        if (renderer) renderer->SetEnabled(enabled);
    }
}
