#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace engine {

class AnimationSet;
class Rig;

/// Base of the components that play an animation set on their object's pieces, in game time and whether or not
/// anything is drawn. Clips play in place: there is no root motion.
class Animated : public Component {
public:
    Animated();
    ~Animated() override;

    Ref<AnimationSet> Animations() const { return _animations; }
    /// For a component that was added by code and has no set yet.
    void SetAnimations(AnimationSet& animations);
    /// In seconds; 0 when there is no such clip.
    float ClipLength(std::string_view clip) const;

    float Speed() const { return _speed; }
    /// Scales the passing of time. Anything below 0 counts as 0.
    void SetSpeed(float speed) { _speed = speed > 0 ? speed : 0; }

    /// Shows one moment of a clip at once, without its events. Disable the component to keep it. False when there is
    /// no such clip.
    bool Pose(std::string_view clip, float seconds);

    /// For the engine's frame.
    static void AdvanceAll(float seconds);

protected:
    void OnEnable() override;

    /// Called once a frame while enabled, and only if there is an animation set.
    virtual void Advance(float seconds) = 0;

    Rig& GetRig();
    /// Calls each named function on the components of this object that have it.
    void SendEvents(const std::vector<const std::string*>& calls);

private:
    Ref<AnimationSet> _animations;
    float _speed = 1;

    std::unique_ptr<Rig> _rig;
    bool _isListed = false;

    BOOST_DESCRIBE_CLASS(Animated, (Component), (), (), (_animations, _speed))
};

}  // namespace engine
