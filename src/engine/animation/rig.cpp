/*
 * Writes a weighted mix of clips onto a tree of transforms. The constructor matches pieces to
 * transforms by name and keeps each one's pose at that moment as its rest pose, so it has to run
 * before the tree is animated. _mix holds a row of channels for each piece, as offsets from that
 * pose. Clear empties it, Thin and Add build it up, and nothing moves until Apply.
 */
#include "engine/animation/rig.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/animation/animated.h"
#include "engine/core/log.h"
#include "engine/reflection/type_info.h"
#include "engine/scene/scene_object.h"

namespace engine {

Rig::Rig(const AnimationSet& set, Transform& root) : _set(set), _mix(set.Pieces().size() * channel::COUNT) {
    Bind(root, "");
    BindChildren(root);
    for (int piece = 0; piece < std::ssize(set.Pieces()); ++piece) {
        if (std::ranges::find(_joints, piece, &Joint::piece) != _joints.end()) continue;
        LogWarning("{} has no piece '{}' for {}", root.Owner().Path(), set.Pieces()[piece].name, set.Name());
    }
}

Rig::Fader Rig::FindFader(const Transform& transform) {
    for (const Ref<Component>& component : transform.GetComponents<Component>()) {
        const FieldInfo* field = component->Type().FindField("_alpha");
        // The pointer leads into the component, so Apply tests the component before writing
        // through it.
        if (float* alpha = field ? field->In(ViewOf(*component).data).As<float>() : nullptr) return {component, alpha};
    }
    return {};
}

void Rig::Bind(Transform& transform, std::string_view name) {
    const auto piece = std::ranges::find(_set.Pieces(), name, &AnimationSet::Piece::name);
    if (piece == _set.Pieces().end()) return;
    _joints.push_back({transform, piece->fades ? FindFader(transform) : Fader(),
                       static_cast<int>(piece - _set.Pieces().begin()), transform.LocalPosition(),
                       transform.LocalRotation(), transform.LocalScale()});
}

void Rig::BindChildren(Transform& parent) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        Transform& child = parent.Child(i);
        // A child with its own Animated is left out along with everything beneath it, so this rig
        // does not pose what belongs to another.
        if (child.GetComponent<Animated>()) continue;
        // An empty name would match the root's piece. The children of a nameless child are still
        // bound.
        if (!child.Name().empty()) Bind(child, child.Name());
        BindChildren(child);
    }
}

void Rig::Clear() {
    std::ranges::fill(_mix, 0.0f);
}

void Rig::Thin(float weight, std::span<const float> mask) {
    // A weight of 0.25 keeps 0.75 of a piece whose mask is 1 and all of one whose mask is 0.
    for (size_t i = 0; i < _mix.size(); ++i) _mix[i] *= 1 - weight * mask[i / channel::COUNT];
}

void Rig::Add(const AnimationClip& clip, double phase, float weight, std::span<const float> mask) {
    if (weight <= 0) return;
    const float seconds = clip.TimeAt(phase);
    for (const AnimationClip::Track& track : clip.tracks) {
        if (!mask.empty() && mask[track.piece] == 0) continue;
        _mix[track.piece * channel::COUNT + track.channel] += weight * track.curve.Sample(seconds);
    }
}

void Rig::Apply() const {
    for (const Joint& joint : _joints) {
        Transform* transform = joint.transform.Get();
        if (!transform) continue;
        const AnimationSet::Piece& piece = _set.Pieces()[joint.piece];
        const float* mix = &_mix[joint.piece * channel::COUNT];
        if (joint.fader.component) *joint.fader.alpha = Clamp01(1 + mix[channel::ALPHA]);
        // A part of the pose that no clip drives keeps the transform's current value, which leaves
        // it to other code. A scale offset of 0.5 gives 1.5 times the rest scale.
        transform->SetLocalPose(
            piece.moves ? joint.position + glm::make_vec3(mix + channel::X) : transform->LocalPosition(),
            piece.turns ? joint.rotation * Euler(glm::make_vec3(mix + channel::TURN_X)) : transform->LocalRotation(),
            piece.scales ? joint.scale * (1.0f + glm::make_vec3(mix + channel::SCALE_X)) : transform->LocalScale());
    }
}

void Rig::Show(const AnimationClip& clip, double phase) {
    // Add accumulates, so the previous pose has to go first.
    Clear();
    Add(clip, phase, 1);
    Apply();
}

}  // namespace engine
