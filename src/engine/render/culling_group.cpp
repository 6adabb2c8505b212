/*
 * Tests each sphere against the camera's frustum, and raises an event only for those whose answer
 * differs from the stored one. Groups list themselves on construction and leave the list on
 * destruction, so LookAll can find them.
 */
#include "engine/render/culling_group.h"

#include "engine/core/lasting.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

struct Groups : std::vector<Ref<CullingGroup>> {};

}  // namespace

CullingGroup::CullingGroup(Ref<Camera> camera, std::vector<Sphere> spheres)
    : _camera(camera), _spheres(std::move(spheres)), _isVisible(_spheres.size()) {
    Lasting<Groups>().emplace_back(this);
}

CullingGroup::~CullingGroup() {
    std::erase(Lasting<Groups>(), this);
}

void CullingGroup::LookAll() {
    // A copy, since a handler may make or drop groups.
    for (const Ref<CullingGroup>& group : Groups(Lasting<Groups>())) {
        if (group) group->Look();
    }
}

void CullingGroup::Look() {
    if (!_camera) return;
    const Frustum frustum = _camera->ViewFrustum();
    const Ref<CullingGroup> self = this;
    for (size_t i = 0; self && i < _spheres.size(); ++i) {
        const bool isVisible = frustum.Touches(_spheres[i].center, _spheres[i].radius);
        if (isVisible == _isVisible[i]) continue;
        // Stored before the handlers run, so that one calling IsVisible gets the new answer. A
        // handler may also drop this group, hence the loop's test of `self`.
        _isVisible[i] = isVisible;
        OnVisibilityChanged.Raise(int(i), isVisible);
    }
}

}  // namespace engine
