#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/animation/animation_set.h"

namespace engine {

class Rig;

/// What a frame of animation has to tell game code. It is held back until the pose is written, because game code may
/// do anything to the animator.
struct AnimatorNews {
    struct Change {
        StateCallback* callback;
        bool isEntering;
    };

    std::vector<Change> changes;
    std::vector<const std::string*> calls;
};

/// Runs one layer of an animator: its current state, and those still fading out beneath it.
class LayerPlayer {
public:
    LayerPlayer(const AnimationSet& set, const AnimatorLayer& layer) : _set(set), _layer(layer) {}

    const AnimatorState& State() const { return _layer.states[_plays.empty() ? 0 : _plays.back().state]; }
    /// A fade is under way, or the next advance will begin one.
    bool IsInTransition(std::span<const float> parameters) const;

    /// The next advance starts over from the first state.
    void Rewind() { _plays.clear(); }
    /// False when there is no such state.
    bool Play(std::string_view state, float phase, AnimatorNews& news);
    /// Takes at most one transition, using up its triggers, then lets time pass.
    void Advance(float seconds, std::span<float> parameters, AnimatorNews& news);
    void MixInto(Rig& rig) const;

private:
    /// One run of a state.
    struct StatePlay {
        int state = 0;
        float fadeSeconds = 0;
        double phase = 0;
        float age = 0;
        /// How far it covers the plays before it.
        float cover = 0;
        /// The blend parameter, which is followed softly.
        float blend = 0;
        bool hasBlend = false;
        /// Just placed by Play, so that this frame shows exactly that phase.
        bool isHeld = false;
    };

    /// The two clips that a state is between, and the second one's share.
    struct ClipPair {
        const AnimationClip& first;
        const AnimationClip& second;
        float share;
    };

    const AnimatorTransition* FindTransition(std::span<const float> parameters) const;
    void Take(const AnimatorTransition& transition, std::span<float> parameters, AnimatorNews& news);
    void Enter(int state, float fadeSeconds, AnimatorNews& news);
    void AdvancePlay(StatePlay& play, float seconds, std::span<const float> parameters, AnimatorNews& news);
    void DropOldest(size_t count, AnimatorNews& news);
    ClipPair ClipsOf(const StatePlay& play) const;

    const AnimationSet& _set;
    const AnimatorLayer& _layer;
    /// Oldest first; the last is the current state.
    std::vector<StatePlay> _plays;
};

}  // namespace engine
