#pragma once

#include <cstdint>
#include <vector>

#include "tools/synth/voice.h"

namespace synth {

/// An instrument and the notes it plays.
struct Track {
    Instrument instrument;
    std::vector<Note> notes;
    double level = 1;
    /// From -1 (left) to 1 (right); for stereo pieces.
    double pan = 0;
    /// How much of the track is sent to the room.
    double reverb = 0;
};

/// A sound effect or a piece of music, ready to be rendered.
struct Piece {
    double length = 1;
    /// What rings on past the end of a loop is heard at its start, so that there is no seam.
    bool isLoop = false;
    bool isStereo = false;
    /// The level of the loudest fifth of a second, in decibels below full scale, with deep bass discounted.
    double loudness = -18;
    /// Seconds for the room's echoes to die away.
    double room = 0.5;
    /// Multiplies the frequency of every note.
    double pitch = 1;
    std::uint32_t seed = 0;
    std::vector<Track> tracks;
};

/// One channel or two, at the piece's loudness and never clipping.
std::vector<Samples> Render(const Piece& piece);

}  // namespace synth
