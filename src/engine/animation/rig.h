#pragma once

#include <span>
#include <vector>

#include "engine/animation/animation_set.h"
#include "engine/scene/transform.h"

namespace engine {

/// The transforms that an animation set's pieces stand for on one object, and the pose being mixed for them.
class Rig {
public:
    /// Binds every descendant that bears a piece's name, and takes its present pose as the rest pose. It does not
    /// look inside descendants that are animated themselves.
    Rig(const AnimationSet& set, Transform& root);

    /// Returns the mix to the rest pose.
    void Clear();
    /// Makes room for a layer: takes the share `weight` out of the masked pieces.
    void Thin(float weight, std::span<const float> mask);
    /// An empty mask lets every piece through.
    void Add(const AnimationClip& clip, double phase, float weight, std::span<const float> mask = {});
    /// Writes the mix to the transforms.
    void Apply() const;
    /// Mixes and writes one clip alone.
    void Show(const AnimationClip& clip, double phase);

private:
    /// The described `_alpha` of a component, such as a canvas group.
    struct Fader {
        Ref<Component> component;
        float* alpha = nullptr;
    };

    struct Joint {
        Ref<Transform> transform;
        Fader fader;
        int piece;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    static Fader FindFader(const Transform& transform);
    void Bind(Transform& transform, std::string_view name);
    void BindChildren(Transform& parent);

    const AnimationSet& _set;
    std::vector<Joint> _joints;
    /// channel::COUNT numbers for each piece.
    std::vector<float> _mix;
};

}  // namespace engine
