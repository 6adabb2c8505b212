#pragma once

#include <string>
#include <string_view>

#include "engine/animation/animated.h"

namespace engine {

struct AnimationClip;

/// Plays one clip at a time, with no states and no fades. Deactivation stops it.
class ClipPlayer : public Animated {
public:
    /// Starts the default clip from its beginning.
    void Play();
    /// False, with a warning, when there is no such clip.
    bool Play(std::string_view clip);
    /// The pieces stay as they are.
    void Stop() { _playing = nullptr; }
    /// True from Play until Stop or the end of a clip that does not loop.
    bool IsPlaying() const { return _playing != nullptr; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds) override;

    /// The default clip; empty for the set's first.
    std::string _clip;
    bool _playOnEnable = false;
    /// Starts at a random phase, so that many of a kind are not in step.
    bool _stagger = false;

    const AnimationClip* _playing = nullptr;
    double _phase = 0;

    BOOST_DESCRIBE_CLASS(ClipPlayer, (Animated), (), (), (_clip, _playOnEnable, _stagger))
};

}  // namespace engine
