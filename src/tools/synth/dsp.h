#pragma once

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

/// The synthesiser that turns content/sounds into WAV files while the game is built.
namespace synth {

constexpr int SAMPLE_RATE = 44100;
constexpr double TAU = 2 * std::numbers::pi;

/// One channel of sound; full scale is 1.
using Samples = std::vector<float>;

std::size_t SampleCount(double seconds);
double FromDecibels(double decibels);

/// A value that changes with time: straight lines between keys, level before the first and after the last.
struct Curve {
    struct Key {
        double time = 0;
        double value = 0;
    };

    Curve(double constant = 0) : keys{{0, constant}} {}

    double At(double time) const;
    /// Moves by equal ratios rather than equal steps, which is how frequencies are heard. Values must be above 0.
    double GlideAt(double time) const;

    std::vector<Key> keys;
};

/// Random numbers that are the same with every compiler, so that every build sounds alike.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed * 2654435761u | 1u) {}

    /// In [-1, 1).
    double Next();
    double Between(double low, double high) { return low + (high - low) * (Next() + 1) / 2; }

private:
    std::uint32_t _state;
};

/// A two-pole state-variable filter. It stays stable while its cutoff is swept.
class Filter {
public:
    enum class Kind { LOW_PASS, HIGH_PASS, BAND_PASS };

    Filter(Kind kind, double cutoff, double resonance = FLAT) : _kind(kind) { Tune(cutoff, resonance); }

    void Tune(double cutoff, double resonance);
    double Process(double input);

    /// The highest resonance that makes no bump at the cutoff.
    static constexpr double FLAT = std::numbers::sqrt2 / 2;

private:
    Kind _kind;
    double _gain = 0;
    double _damping = 0;
    double _band = 0;
    double _low = 0;
};

/// The echoes alone of a small bright room, about as strong as `dry` and `seconds` longer.
/// Rooms of different `shape` sound alike but are uncorrelated, which gives a stereo pair its width.
Samples Reverberate(const Samples& dry, double seconds, int shape);

/// Adds `source` to `target` from `offset` on, lengthening `target` as needed.
void MixInto(Samples& target, const Samples& source, std::size_t offset, double gain);

}  // namespace synth
