/*
 * Turns patterns written as text into timed notes. Perform expands the entries and hands each
 * pattern to a Performer, which splits it into bars at '|' and into steps at white space. The
 * position in beats runs on from pattern to pattern. Notes are stored without a final length and
 * are stretched step by step for as long as they are held.
 */
#include "tools/synth/notation.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace synth {
namespace {

constexpr double BEATS_PER_BAR = 4;
constexpr double SOFT_HIT_LEVEL = 0.5;
constexpr double OFF_BEAT_LEVEL = 0.85;
/// The notes of a chord come this far apart, as from a strumming hand.
constexpr double STRUM_SECONDS = 0.007;

template <class Number>
Number Parse(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text has to be used up, so "12x" fails just as "x" does.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error("'" + std::string(text) + "' is not a number or a note");
    }
    return number;
}

class Performer {
public:
    explicit Performer(const Notation& notation) : _notation(notation) {}

    void PlayPattern(const std::string& name) {
        const auto pattern = _notation.patterns.find(name);
        if (pattern == _notation.patterns.end()) throw std::runtime_error("there is no pattern '" + name + "'");
        std::istringstream bars(pattern->second);
        for (std::string bar; std::getline(bars, bar, '|');) PlayBar(bar);
    }

    // Moves the notes out, so it has to be the last call. The duration reaches to the end of the
    // last bar, even if that closes with a rest.
    Line Finish() { return {std::move(_notes), SecondsAt(_barStart)}; }

private:
    double SecondsAt(double beat) const {
        // Whole beats stay put and the point halfway between them moves most. With swing 0.2 at
        // tempo 120, beat 1.5 sounds as 1.6, at 0.8 s instead of 0.75 s.
        const double lateness = _notation.swing * std::abs(beat - std::round(beat));
        return (beat + lateness) * 60 / _notation.tempo;
    }

    void PlayBar(const std::string& bar) {
        std::istringstream text(bar);
        const std::vector<std::string> steps{std::istream_iterator<std::string>(text), {}};
        // The number of steps sets their length: 8 steps last half a beat each, 4 a whole one.
        const double beatsPerStep = BEATS_PER_BAR / static_cast<double>(steps.size());
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const double beat = _barStart + static_cast<double>(i) * beatsPerStep;
            // A "-" strikes nothing, so HoldUntil goes on stretching the notes of the last strike,
            // across a bar line too.
            if (steps[i] != "-") Strike(steps[i], beat);
            HoldUntil(SecondsAt(beat + beatsPerStep));
        }
        _barStart += BEATS_PER_BAR;
    }

    void Strike(const std::string& step, double beat) {
        // Moved before anything is added, which releases the earlier notes. A "." then adds none,
        // and the empty range makes the rest.
        _firstHeld = _notes.size();
        const double start = SecondsAt(beat);
        const double accent = beat == std::floor(beat) ? 1 : OFF_BEAT_LEVEL;
        if (step == "x" || step == "o") {
            _notes.push_back({.start = start, .level = step == "x" ? 1 : SOFT_HIT_LEVEL});
        } else if (const auto chord = _notation.chords.find(step); chord != _notation.chords.end()) {
            for (const double frequency : chord->second) {
                // The third note of a chord starts 0.014 s late. HoldUntil takes each note's own
                // start into account, so they still end together.
                const double delay = static_cast<double>(_notes.size() - _firstHeld) * STRUM_SECONDS;
                _notes.push_back({start + delay, frequency, accent});
            }
        } else if (step != ".") {
            _notes.push_back({start, ParseFrequency(step), accent});
        }
    }

    void HoldUntil(double time) {
        for (std::size_t i = _firstHeld; i < _notes.size(); ++i) _notes[i].length = time - _notes[i].start;
    }

    const Notation& _notation;
    std::vector<Note> _notes;
    std::size_t _firstHeld = 0;
    double _barStart = 0;
};

}  // namespace

double ParseFrequency(std::string_view text) {
    // A letter's place is its semitone above C, with the underscores standing for the black keys:
    // C is 0 and A is 9.
    constexpr std::string_view OCTAVE = "C_D_EF_G_A_B";
    constexpr double A4_HERTZ = 440;
    constexpr int A4_SEMITONE = 4 * 12 + 9;
    if (text.empty() || text.front() < 'A' || text.front() > 'G') return Parse<double>(text);

    int semitone = static_cast<int>(OCTAVE.find(text.front()));
    text.remove_prefix(1);
    if (text.starts_with('#') || text.starts_with('b')) {
        semitone += text.front() == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    // "C#5" is semitone 5 * 12 + 1 = 61, four above A4 at 57, so 440 * 2^(4/12) gives 554.4 Hz.
    return A4_HERTZ * std::exp2((Parse<int>(text) * 12 + semitone - A4_SEMITONE) / 12.0);
}

Line Perform(const Notation& notation, const std::vector<std::string>& entries) {
    Performer performer(notation);
    for (const std::string& entry : entries) {
        const std::size_t star = entry.find('*');
        // "verse*2" plays "verse" twice, and a count of 0 leaves it out.
        const int count = star == std::string::npos ? 1 : Parse<int>(std::string_view(entry).substr(star + 1));
        for (int i = 0; i < count; ++i) performer.PlayPattern(entry.substr(0, star));
    }
    return performer.Finish();
}

}  // namespace synth
