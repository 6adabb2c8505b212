/*
 * Turns the enabled virtual cameras into one picture a frame. A brain stacks a take whenever the
 * live camera changes, folds the stack from oldest to newest into a single shot, and writes that
 * to its transform and Camera. Virtual cameras must advance before the brains, which read their
 * shots and warps.
 */
#include "engine/camera/camera_brain.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/tween/ease.h"

namespace engine {
namespace {

Shot Mix(const Shot& from, const Shot& to, float share) {
    return {Lerp(from.position, to.position, share), Lerp(from.focus, to.focus, share),
            Lerp(from.shakeDegrees, to.shakeDegrees, share), Lerp(from.fieldOfView, to.fieldOfView, share)};
}

}  // namespace

ENGINE_REGISTER(CameraBrain);

Ref<VirtualCamera> CameraBrain::LiveCamera() const {
    Ref<VirtualCamera> live = _takes.empty() ? nullptr : _takes.back().camera;
    if (live && !live->IsActiveAndEnabled()) live = nullptr;
    for (const Ref<VirtualCamera>& camera : VirtualCamera::Enabled()) {
        // Strictly greater, so a tie keeps the shown camera, or else the one enabled earliest.
        if (!live || camera->Priority() > live->Priority()) live = camera;
    }
    return live;
}

void CameraBrain::AdvanceAll() {
    // Advance dereferences the live camera, which is null when none is enabled; the picture then
    // stays as it was.
    if (VirtualCamera::Enabled().empty()) return;
    for (const Ref<VirtualCamera>& camera : VirtualCamera::Enabled()) camera->Advance();
    for (const Ref<CameraBrain>& brain : FindAllInScene<CameraBrain>()) {
        if (brain->IsEnabled()) brain->Advance();
    }
    // Cleared only after every brain has read it; left in place, it would shift the carried takes
    // again next frame.
    for (const Ref<VirtualCamera>& camera : VirtualCamera::Enabled()) camera->_warp = Vec3(0);
}

/// The real camera goes along at once, so that visibility tests later in the same frame are right.
void CameraBrain::OnWarped(const VirtualCamera& camera, Vec3 offset) {
    if (!_takes.empty() && _takes.back().camera == &camera) GetTransform().Translate(offset);
}

void CameraBrain::Advance() {
    const Ref<VirtualCamera> live = LiveCamera();
    // Leaves the live camera in the newest take, which CarryUnwarpedTakes relies on.
    if (_takes.empty() || _takes.back().camera != live) ChangeTo(*live);
    CarryUnwarpedTakes();

    Shot shot;
    auto oldestSeen = _takes.begin();
    for (auto take = _takes.begin(); take != _takes.end(); ++take) {
        if (take->camera && take->camera->IsActiveAndEnabled()) take->shot = take->camera->CurrentShot();
        take->age += time::Delta();
        // The oldest take has nothing to blend from, so it shows in full. A blend of 0 seconds
        // also lands here and cuts, without dividing by zero; at age 0.5 of 2 seconds the share
        // before easing is 0.25.
        if (take == _takes.begin() || !(take->age < take->blendSeconds)) {
            shot = take->shot;
            oldestSeen = take;
        } else {
            shot = Mix(shot, take->shot, Eased(Ease::IN_OUT_SINE, take->age / take->blendSeconds));
        }
    }
    // The newest take that has fully blended in hides those before it. It stays as the base, so
    // the stack never empties here.
    _takes.erase(_takes.begin(), oldestSeen);
    Show(shot);
}

/// When the live camera has been warped, an outgoing one that has not would drag the blend across the world. Its
/// last shot is carried along in its place.
void CameraBrain::CarryUnwarpedTakes() {
    const Vec3 warp = _takes.back().camera->_warp;
    if (warp == Vec3(0)) return;
    for (Take& take : _takes) {
        if (take.camera && take.camera->_warp == warp) continue;
        // Detached so that Advance does not overwrite the carried shot with the camera's unwarped
        // one. With a warp of 100 along x, a shot at 5 moves to 105.
        take.camera = nullptr;
        take.shot.position += warp;
        take.shot.focus += warp;
    }
}

void CameraBrain::ChangeTo(VirtualCamera& camera) {
    const Ref<VirtualCamera> previous = _takes.empty() ? nullptr : _takes.back().camera;
    // A rule that names a camera to come from cannot match the first take, which has no previous
    // one.
    const auto rule = std::ranges::find_if(_blends, [&](const CameraBlendRule& each) {
        return (!each.from || each.from == previous) && (!each.to || each.to == &camera);
    });
    _takes.push_back({camera, camera.CurrentShot(), rule == _blends.end() ? camera.BlendSeconds() : rule->seconds});
}

void CameraBrain::Show(const Shot& shot) {
    GetTransform().SetPosition(shot.position);
    // Multiplied on the right, the shake turns about the camera's own axes after it is aimed.
    GetTransform().SetRotation(LookRotation(shot.focus - shot.position) * Euler(shot.shakeDegrees));
    if (const Ref<Camera> camera = GetComponent<Camera>()) camera->SetFieldOfView(shot.fieldOfView);
}

}  // namespace engine
