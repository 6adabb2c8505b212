/*
 * Keeps the list of playing components and advances them once per frame. A component joins in
 * OnEnable once it has an animation set, and AdvanceAll drops it when it finds it disabled or
 * gone.
 */
#include "engine/animation/animated.h"

#include "engine/animation/rig.h"
#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "engine/reflection/type_info.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// Those that were enabled when last looked at, in order of enabling.
std::vector<Ref<Animated>> playing;

}  // namespace

Animated::Animated() = default;
Animated::~Animated() = default;

void Animated::SetAnimations(AnimationSet& animations) {
    if (_animations) return LogError("{} already has its animations", ToString());
    _animations = animations;
    // An earlier OnEnable returned without listing the component, as it had no set then.
    if (IsActiveAndEnabled()) OnEnable();
}

float Animated::ClipLength(std::string_view clip) const {
    const AnimationClip* found = _animations ? _animations->FindClip(clip) : nullptr;
    return found ? found->seconds : 0;
}

bool Animated::Pose(std::string_view clip, float seconds) {
    const AnimationClip* found = _animations ? _animations->FindClip(clip) : nullptr;
    if (!found) return false;
    // The rig takes a phase: 0.5 s into a clip of 2 s is 0.25.
    GetRig().Show(*found, seconds / found->seconds);
    return true;
}

void Animated::AdvanceAll(float seconds) {
    std::erase_if(playing, [](const Ref<Animated>& each) {
        // Clearing the flag lets a later OnEnable list it again. One that was disabled and enabled
        // again between two frames keeps its single entry.
        if (each && !each->IsActiveAndEnabled()) each->_isListed = false;
        return !each || !each->_isListed;
    });
    // An event may enable further objects, which lengthens the list.
    for (size_t i = 0; i < playing.size(); ++i) {
        // Goes by index because a growing vector would invalidate iterators. The state is checked
        // again, as an event earlier in this loop may have disabled the component.
        Animated* each = playing[i].Get();
        if (each && each->IsActiveAndEnabled()) each->Advance(each->_speed > 0 ? seconds * each->_speed : 0);
    }
}

void Animated::OnEnable() {
    if (_isListed || !_animations) return;
    _isListed = true;
    playing.emplace_back(this);
}

Rig& Animated::GetRig() {
    if (!_rig) _rig = std::make_unique<Rig>(*_animations, GetTransform());
    return *_rig;
}

void Animated::SendEvents(const std::vector<const std::string*>& calls) {
    for (const std::string* call : calls) {
        for (const Ref<Component>& listener : GetComponents<Component>()) {
            // Checked before each call, because the previous one may have destroyed or deactivated
            // the object.
            if (!IsAlive() || !Owner().IsActive()) return;
            Guarded(listener, [&] { CallByName(*listener, *call); });
        }
    }
}

}  // namespace engine
