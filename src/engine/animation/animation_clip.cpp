/*
 * Turns phases into clip times and finds the cues that a step of playback passes.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationClip::TimeAt(double phase) const {
    return seconds * static_cast<float>(loops ? phase - std::floor(phase) : std::clamp(phase, 0.0, 1.0));
}

void AnimationClip::CollectCues(double from, double to, std::vector<const std::string*>& calls) const {
    for (const Cue& cue : cues) {
        double due = cue.seconds / seconds;
        // Moves the cue to its first pass at or after `from`: due 0.25 with `from` 1.1 becomes
        // 1.25. A step of several loops still calls it once.
        if (loops) due += std::ceil(from - due);
        if (from <= due && due < to) calls.push_back(&cue.call);
    }
}

}  // namespace engine
