#pragma once

#include <vector>

#include "audio/sound/sound_handle.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
class ClipPlayer;
class ParticleSystem;
}  // namespace engine

/// The rescue helicopter. Its object stays where it is put; its clips fly the visual in and out.
class Helicopter : public engine::Component {
public:
    engine::Ref<engine::Transform> _pVisual() const { return _visual; }
    engine::Ref<engine::Transform> _pJumpToPoint() const { return _jumpToPoint; }

    void AnimateIn() { Trigger("FlyIn"); }
    void AnimateInShort() { Trigger("FlyInFast"); }
    void AnimateOut() { Trigger("FlyOut"); }
    /// Shows or hides it, hovering.
    void Reset(bool active);
    void StartFlyingSound();
    void StopFlyingSound();

private:
    void OnFrame() override;
    void Trigger(std::string_view name);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _visual;
    /// The rotor wash, kept on the ground below the visual.
    engine::Ref<engine::Transform> _dust;
    engine::Ref<engine::Transform> _jumpToPoint;
    SoundHandle _asSource;

    BOOST_DESCRIBE_CLASS(Helicopter, (engine::Component), (), (), (_animator, _visual, _dust, _jumpToPoint))
};

/// The wreck of the opening cut scene. It removes itself once play has begun.
class CrashedHelicopter : public engine::Component {
public:
    /// Where the survivors of the crash start.
    engine::Ref<engine::Transform> _pCharacterPoint() const { return _characterPoint; }
    engine::Routine CrashSequence();

private:
    void OnFrame() override;
    void ShowWreckage(bool isShown) const;

    engine::Ref<engine::ClipPlayer> _animation;
    std::vector<engine::Ref<engine::ClipPlayer>> _bladeAnimations;
    std::vector<engine::Ref<engine::SceneObject>> _crashedPfx;
    engine::Ref<engine::ParticleSystem> _impactDustPfx;
    engine::Ref<engine::Transform> _characterPoint;

    BOOST_DESCRIBE_CLASS(CrashedHelicopter, (engine::Component), (), (),
                         (_animation, _bladeAnimations, _crashedPfx, _impactDustPfx, _characterPoint))
};
