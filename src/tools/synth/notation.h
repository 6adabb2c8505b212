#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/synth/voice.h"

namespace synth {

/// In hertz, from a note's name ("A4", "C#5", "Bb2") or a number. Throws on anything else.
double ParseFrequency(std::string_view text);

/// What all the tracks of a score share.
struct Notation {
    /// Beats a minute; a bar has four.
    double tempo = 120;
    /// How late each off-beat eighth comes, as a share of an eighth.
    double swing = 0;
    std::map<std::string, std::string> patterns;
    std::map<std::string, std::vector<double>> chords;
};

struct Line {
    std::vector<Note> notes;
    double seconds = 0;
};

/// The notes of patterns played one after another. An entry is a pattern's name, or "name*count" to repeat it.
Line Perform(const Notation& notation, const std::vector<std::string>& entries);

}  // namespace synth
