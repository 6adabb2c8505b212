/*
 * Turns content nodes into the instruments and pieces that are rendered later. ReadInstruments has
 * to run first, because ReadPiece looks up instrument names in the map it returns. ReadPiece sets
 * what effects and scores share, then hands over to ReadScore or ReadEffect, which check the
 * allowed keys and fill in the tracks. A voice is read by ReadVoice whether it belongs to a named
 * instrument or is written straight into a layer. Numbers go through Number, so a note name may
 * stand wherever a number may.
 */
#include "tools/synth/recipe_reader.h"

#include <algorithm>
#include <cmath>

#include "tools/synth/notation.h"

namespace synth {
namespace {

using Node = engine::ContentNode;

/// Runs `work`, blaming `node` for whatever it throws.
template <class Work>
auto At(const Node& node, Work work) {
    try {
        return work();
    } catch (const engine::ContentError&) {
        // An error that already blames a node goes on as it is, so the innermost node is the one
        // reported.
        throw;
    } catch (const std::runtime_error& error) {
        node.Fail(error.what());
    }
}

/// A number, or the frequency of a note.
double Number(const Node& node) {
    return At(node, [&] { return ParseFrequency(node.Text()); });
}

// The fallback is for a missing node only; one that is present but unreadable still throws.
double NumberOr(const Node& node, double fallback) {
    return node ? Number(node) : fallback;
}

/// Item `index` of a list, which needs it unless there is a fallback.
double Item(const Node& list, std::size_t index, std::optional<double> fallback = {}) {
    if (index < list.Items().size()) return Number(list.Items()[index]);
    if (!fallback) list.Fail("the list is too short");
    return *fallback;
}

// The result refers into `choices`, so the map must outlive its use; the tables here are static
// for that reason.
template <class T>
const T& Choose(const Node& name, const std::map<std::string, T>& choices) {
    const auto found = choices.find(name.Text());
    if (found == choices.end()) name.Fail("unknown name '" + name.Text() + "'");
    return found->second;
}

bool Flag(const Node& node) {
    static const std::map<std::string, bool> FLAGS{{"true", true}, {"false", false}};
    return node && Choose(node, FLAGS);
}

// `readValue` converts the second half of each key; the time is read as a number whatever the
// curve holds.
template <class ReadValue>
Curve ReadKeys(const Node& node, ReadValue readValue) {
    Curve curve;
    // Whatever keys a new curve starts with must go, or they would come before those of the
    // recipe.
    curve.keys.clear();
    for (const Node& key : node.Items()) {
        if (key.Items().size() != 2) key.Fail("a key is [time, value]");
        curve.keys.push_back({Item(key, 0), readValue(key.Items()[1])});
    }
    // Two keys may share a time, since only a step back breaks the order. An empty list counts as
    // sorted, so it needs its own test.
    if (curve.keys.empty() || !std::ranges::is_sorted(curve.keys, {}, &Curve::Key::time)) {
        node.Fail("a curve needs keys in order of time");
    }
    return curve;
}

// A list is taken as keys and a plain number as a constant curve: 2 holds 2 throughout, while [[0,
// 1], [0.5, 2]] has two keys.
Curve ReadCurve(const Node& node, double fallback = 0) {
    return node.IsList() ? ReadKeys(node, Number) : Curve(NumberOr(node, fallback));
}

Wobble ReadWobble(const Node& node) {
    if (!node) return {};
    node.AllowKeys({"rate", "depth"});
    return {ReadCurve(node.Require("rate")), ReadCurve(node.Require("depth"))};
}

// Reads the same list once for each formant, so the three curves share their key times. `throat`
// scales every centre: "ah" with a throat of 1.2 gives 912, 1380 and 3000 Hz.
Formants ReadVowels(const Node& vowels, double throat) {
    static const std::map<std::string, std::array<double, 3>> VOWELS{
        {"ee", {280, 2250, 2950}}, {"eh", {560, 1820, 2500}}, {"a", {720, 1650, 2450}},
        {"ah", {760, 1150, 2500}}, {"uh", {620, 1200, 2400}}, {"er", {480, 1330, 1700}},
        {"oh", {480, 860, 2450}},  {"oo", {330, 820, 2300}},  {"l", {420, 950, 2700}}};
    Formants formants;
    for (std::size_t i = 0; i < formants.size(); ++i) {
        formants[i] = ReadKeys(vowels, [&](const Node& vowel) { return Choose(vowel, VOWELS)[i] * throat; });
    }
    return formants;
}

// A map gives cutoff and resonance, while a bare number or list is the cutoff alone. A missing
// node adds no filter.
void AddFilter(Voice& voice, Filter::Kind kind, const Node& node) {
    if (node.IsMap()) {
        node.AllowKeys({"cutoff", "resonance"});
        voice.filters.push_back({kind, ReadCurve(node.Require("cutoff")), NumberOr(node["resonance"], Filter::FLAT)});
    } else if (node) {
        voice.filters.push_back({kind, ReadCurve(node)});
    }
}

Voice ReadVoice(const Node& node) {
    static const std::map<std::string, Wave> WAVES{{"sine", Wave::SINE},
                                                   {"triangle", Wave::TRIANGLE},
                                                   {"saw", Wave::SAW},
                                                   {"square", Wave::SQUARE},
                                                   {"noise", Wave::NOISE}};
    // `notes`, `scatter` and `reverb` are read by ReadLayer, which passes its own node here when a
    // layer describes its voice in place.
    node.AllowKeys({"wave",   "pitch",    "partials", "vibrato", "jitter",  "breath",  "vowels",
                    "throat", "highpass", "bandpass", "lowpass", "tremolo", "shape",   "attack",
                    "decay",  "release",  "drive",    "level",   "notes",   "scatter", "reverb"});
    Voice voice;
    if (node["wave"]) voice.wave = Choose(node["wave"], WAVES);
    voice.pitch = ReadCurve(node["pitch"], 1);
    for (const Node& each : node["partials"].Items()) {
        voice.partials.push_back({Item(each, 0), Item(each, 1), Item(each, 2)});
    }
    voice.vibrato = ReadWobble(node["vibrato"]);
    voice.jitter = ReadWobble(node["jitter"]);
    voice.breath = ReadCurve(node["breath"]);
    if (node["vowels"]) voice.formants = ReadVowels(node["vowels"], NumberOr(node["throat"], 1));
    // RenderVoice runs the filters in the order they are added, so it is this order that counts
    // and not that of the keys in the recipe.
    AddFilter(voice, Filter::Kind::HIGH_PASS, node["highpass"]);
    AddFilter(voice, Filter::Kind::BAND_PASS, node["bandpass"]);
    AddFilter(voice, Filter::Kind::LOW_PASS, node["lowpass"]);
    voice.tremolo = ReadWobble(node["tremolo"]);
    voice.shape = ReadCurve(node["shape"], 1);
    // Falling back on the field's own value keeps the defaults in one place, the declaration of
    // Voice.
    voice.attack = NumberOr(node["attack"], voice.attack);
    voice.decay = NumberOr(node["decay"], voice.decay);
    voice.release = NumberOr(node["release"], voice.release);
    voice.drive = NumberOr(node["drive"], voice.drive);
    voice.level = NumberOr(node["level"], voice.level);
    return voice;
}

/// Notes at random times and pitches, dying away like falling debris.
std::vector<Note> Scatter(const Node& node, double length, Noise& noise) {
    constexpr double DEFAULT_FADE = 0.25;
    constexpr double LOWEST_LEVEL = 0.5;
    node.AllowKeys({"count", "time", "pitch", "fade"});
    const double count = Number(node.Require("count"));
    const Node& time = node.Require("time");
    const Node& pitch = node.Require("pitch");
    std::vector<Note> notes;
    for (int i = 0; i < count; ++i) {
        // Each note falls at random within its own slot, which spreads them evenly and keeps them
        // in order: of 4 notes, the one with i = 2 lands between 0.5 and 0.75 of the way.
        const double progress = (i + noise.Between(0, 1)) / count;
        const double fade = std::lerp(1, NumberOr(node["fade"], DEFAULT_FADE), progress);
        // Braces evaluate from left to right, so pitch is drawn before level. Changing the order
        // of the draws would change every scattered effect. Halfway through, the default fade
        // gives 0.625, so the level lies between 0.3125 and 0.625.
        notes.push_back({std::lerp(Item(time, 0), Item(time, 1), progress),
                         noise.Between(Item(pitch, 0), Item(pitch, 1)), fade * noise.Between(LOWEST_LEVEL, 1), length});
    }
    return notes;
}

Track ReadLayer(const Node& node, double length, const Instruments& instruments, Noise& noise) {
    Track track{.reverb = NumberOr(node["reverb"], 0)};
    if (node["instrument"]) {
        node.AllowKeys({"instrument", "level", "notes", "scatter", "reverb"});
        track.instrument = Choose(node["instrument"], instruments);
        // Read only for a named instrument. A voice written in place takes `level` for itself in
        // ReadVoice, and setting it here too would apply it twice.
        track.level = NumberOr(node["level"], 1);
    } else {
        track.instrument = {ReadVoice(node)};
    }
    if (node["scatter"]) track.notes = Scatter(node["scatter"], length, noise);
    for (const Node& note : node["notes"].Items()) {
        // A note is [start, frequency, level, length] and only the start is required. The default
        // frequency of 1 leaves the voice's pitch curve to give the hertz, as the two are
        // multiplied.
        track.notes.push_back({Item(note, 0), Item(note, 1, 1), Item(note, 2, 1), Item(note, 3, length)});
    }
    // A layer without notes sounds once, from the start and for the whole effect.
    if (track.notes.empty()) track.notes.push_back({.length = length});
    return track;
}

void ReadEffect(Piece& piece, const Node& node, const Instruments& instruments) {
    node.AllowKeys({"loop", "loudness", "room", "length", "layers"});
    piece.length = Number(node.Require("length"));
    // One generator runs through the layers in turn, so another scattered note in one layer
    // changes the random values of those after it.
    Noise noise(piece.seed);
    for (const Node& layer : node.Require("layers").Items()) {
        piece.tracks.push_back(ReadLayer(layer, piece.length, instruments, noise));
    }
}

Notation ReadNotation(const Node& score) {
    Notation notation{Number(score.Require("tempo")), NumberOr(score["swing"], 0)};
    for (const Node& pattern : score.Require("patterns").Items()) notation.patterns[pattern.Key()] = pattern.Text();
    for (const Node& chord : score["chords"].Items()) {
        // A chord's entry is made by its first note, so an empty chord leaves none behind.
        for (const Node& note : chord.Items()) notation.chords[chord.Key()].push_back(Number(note));
    }
    return notation;
}

Line ReadLine(const Node& track, const Notation& notation) {
    std::vector<std::string> entries;
    for (const Node& entry : track.Require("play").Items()) entries.push_back(entry.Text());
    // The entries are plain strings by now, so a mistake in them is blamed on the whole track.
    Line line = At(track, [&] { return Perform(notation, entries); });
    for (Note& note : line.notes) {
        // Twelve semitones double the frequency; 3 turn 440 Hz into about 523 Hz. The gate changes
        // how long notes are held but not when they start, so 0.5 leaves gaps.
        note.frequency *= std::exp2(NumberOr(track["transpose"], 0) / 12);
        note.length *= NumberOr(track["gate"], 1);
    }
    return line;
}

void ReadScore(Piece& piece, const Node& score, const Instruments& instruments) {
    score.AllowKeys({"loop", "loudness", "room", "tempo", "swing", "patterns", "chords", "tracks"});
    piece.isStereo = true;
    const Notation notation = ReadNotation(score);
    for (const Node& track : score.Require("tracks").Items()) {
        track.AllowKeys({"instrument", "play", "level", "pan", "reverb", "transpose", "gate"});
        Line line = ReadLine(track, notation);
        // The first track sets the length. Before that, piece.length holds only its default, so
        // there is nothing to compare with.
        if (!piece.tracks.empty() && line.seconds != piece.length) track.Fail("every track needs as many bars");
        piece.length = line.seconds;
        piece.tracks.push_back({Choose(track.Require("instrument"), instruments), std::move(line.notes),
                                NumberOr(track["level"], 1), NumberOr(track["pan"], 0), NumberOr(track["reverb"], 0)});
    }
}

// The same name gives the same seed, so a piece sounds alike each time it is rendered. "ab" gives
// 97 * 31 + 98 = 3105, and long names wrap round at 32 bits. The cast keeps letters beyond ASCII
// independent of whether char is signed.
std::uint32_t SeedOf(const std::string& name) {
    std::uint32_t seed = 0;
    for (const char letter : name) seed = seed * 31 + static_cast<unsigned char>(letter);
    return seed;
}

}  // namespace

Instruments ReadInstruments(const Node& file) {
    Instruments instruments;
    for (const Node& instrument : file.Items()) {
        // An instrument without voices gets no entry, so a track that names it fails as an unknown
        // name.
        for (const Node& voice : instrument.Items()) instruments[instrument.Key()].push_back(ReadVoice(voice));
    }
    return instruments;
}

Piece ReadPiece(const Node& recipe, const Node& entries, const Instruments& instruments) {
    const bool isVariant = static_cast<bool>(recipe["like"]);
    if (isVariant) recipe.AllowKeys({"like", "pitch"});
    // `like` is followed once: the entry it names must hold the sound itself.
    const Node& node = isVariant ? entries.Require(recipe["like"].Text()) : recipe;

    Piece piece;
    // Comes from the variant's own name, so its random details differ from those of the entry it
    // is like. It must be set before ReadEffect starts its generator.
    piece.seed = SeedOf(recipe.Key());
    // Only a variant can carry `pitch`, since ReadScore and ReadEffect do not allow the key.
    piece.pitch = NumberOr(recipe["pitch"], 1);
    piece.isLoop = Flag(node["loop"]);
    piece.loudness = Number(node.Require("loudness"));
    piece.room = NumberOr(node["room"], piece.room);
    if (node["tempo"]) {
        ReadScore(piece, node, instruments);
    } else {
        ReadEffect(piece, node, instruments);
    }
    return piece;
}

}  // namespace synth
