#pragma once

#include <string>
#include <vector>

#include "engine/animation/curve.h"

namespace engine {

/// The numbers by which a clip moves one piece away from its rest pose. All are 0 at rest: a scale or an alpha is
/// held as its factor minus 1, so that poses blend by plain weighted sums.
namespace channel {
enum Channel { X, Y, Z, TURN_X, TURN_Y, TURN_Z, SCALE_X, SCALE_Y, SCALE_Z, ALPHA, COUNT };
}

/// Movement over time for the named pieces of an object.
struct AnimationClip {
    struct Track {
        /// An index into the pieces of the clip's set.
        int piece;
        int channel;
        Curve curve;
    };

    /// Calls the function of that name on the components of the animated object.
    struct Cue {
        float seconds;
        std::string call;
    };

    std::string name;
    float seconds = 1;
    bool loops = false;
    std::vector<Track> tracks;
    std::vector<Cue> cues;

    // A phase is the time since the clip began, counted in lengths of the clip.

    float TimeAt(double phase) const;
    /// Adds the calls of the cues that lie in [from, to).
    void CollectCues(double from, double to, std::vector<const std::string*>& calls) const;
};

}  // namespace engine
