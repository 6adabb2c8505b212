#pragma once

#include <array>
#include <optional>
#include <vector>

#include "tools/synth/dsp.h"

namespace synth {

enum class Wave { SINE, TRIANGLE, SAW, SQUARE, NOISE };

/// One mode of a struck object.
struct Partial {
    double ratio = 1;
    double level = 1;
    /// Seconds to fall by 60 dB.
    double decay = 1;
};

/// A regular wobble: `rate` in hertz; what `depth` measures depends on what wobbles.
struct Wobble {
    Curve rate = 0;
    Curve depth = 0;
};

struct FilterSweep {
    Filter::Kind kind = Filter::Kind::LOW_PASS;
    Curve cutoff = 1000;
    double resonance = Filter::FLAT;
};

/// The centres in hertz of a mouth's first three resonances.
using Formants = std::array<Curve, 3>;

/// An oscillator with what shapes it. docs/content/sound.md describes each field.
struct Voice {
    Wave wave = Wave::SINE;
    /// Multiplies the note's frequency.
    Curve pitch = 1;
    /// When there are any, they sound in place of the wave.
    std::vector<Partial> partials;
    /// In semitones.
    Wobble vibrato;
    /// Random wander of the pitch, in semitones.
    Wobble jitter;
    /// Noise mixed into the wave.
    Curve breath = 0;
    std::optional<Formants> formants;
    std::vector<FilterSweep> filters;
    /// A depth of 1 closes to silence; more keeps it closed for longer, leaving short pulses.
    Wobble tremolo;
    Curve shape = 1;
    double attack = 0.002;
    /// Seconds to fall by 60 dB; 0 holds the level.
    double decay = 0;
    double release = 0.02;
    double drive = 0;
    /// The peak level of a note, whatever the filters took away.
    double level = 1;
};

/// Voices that sound together.
using Instrument = std::vector<Voice>;

struct Note {
    double start = 0;
    double frequency = 1;
    double level = 1;
    /// Seconds until the release begins.
    double length = 1;
};

/// One note of one voice, from its start to the end of its release, at the voice's level.
Samples RenderVoice(const Voice& voice, const Note& note, Noise& noise);

}  // namespace synth
