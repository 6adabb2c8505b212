/*
 * Holds the arithmetic on which the sounds are built: curves, noise, filtering, echoes and mixing.
 * Noise and Filter carry state from call to call, so samples must be passed in order, with a
 * separate Filter for each stream. Reverberate combines the parts: parallel echo lines add to one
 * buffer, all-pass stages then blur it in place, and a high-pass filter thins the bass.
 */
#include "tools/synth/dsp.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {
namespace {

// Finds the first key later than `time` and blends from the one before it. Keys must be sorted by
// time and there must be at least one. Two keys at the same time make a jump and not a division by
// zero, since the search passes both together.
template <class Blend>
double Sample(const std::vector<Curve::Key>& keys, double time, Blend blend) {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Curve::Key::time);
    if (next == keys.begin()) return next->value;
    const Curve::Key& last = *(next - 1);
    if (next == keys.end()) return last.value;
    return blend(last.value, next->value, (time - last.time) / (next->time - last.time));
}

/// Repeats its input every `delay` samples, a little duller and quieter each time.
void AddEchoes(Samples& wet, const Samples& dry, std::size_t delay, double seconds) {
    constexpr double BRIGHTNESS = 0.65;
    // Chosen so that the echoes fall by 60 dB in `seconds`: a delay of 0.1 s and a decay of 1 s
    // give -6 dB, or 0.5, a pass.
    const double feedback = FromDecibels(-60.0 * static_cast<double>(delay) / SAMPLE_RATE / seconds);
    // Leaving the dulling aside, the echoes' energies add up to 1 / (1 - feedback²); this gain
    // cancels that, so long and short decays come out about equally strong.
    const double gain = std::sqrt(1 - feedback * feedback);
    std::vector<double> line(delay);
    double dulled = 0;
    for (std::size_t i = 0; i < wet.size(); ++i) {
        // Read before it is overwritten below, the slot still holds what went in `delay` samples
        // ago.
        double& slot = line[i % delay];
        wet[i] += static_cast<float>(slot * gain);
        dulled += (slot - dulled) * BRIGHTNESS;
        slot = (i < dry.size() ? dry[i] : 0) + dulled * feedback;
    }
}

/// An all-pass filter: smears each echo into many without colouring it.
void Diffuse(Samples& wet, std::size_t delay) {
    constexpr float FEEDBACK = 0.6f;
    Samples line(delay);
    for (std::size_t i = 0; i < wet.size(); ++i) {
        const float delayed = line[i % delay];
        const float stored = wet[i] + delayed * FEEDBACK;
        line[i % delay] = stored;
        wet[i] = delayed - stored * FEEDBACK;
    }
}

}  // namespace

std::size_t SampleCount(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * SAMPLE_RATE));
}

double FromDecibels(double decibels) {
    return std::pow(10, decibels / 20);
}

double Curve::At(double time) const {
    return Sample(keys, time, [](double from, double to, double t) { return std::lerp(from, to, t); });
}

double Curve::GlideAt(double time) const {
    return Sample(keys, time, [](double from, double to, double t) { return from * std::pow(to / from, t); });
}

double Noise::Next() {
    // The state must never be 0, which these shifts would keep at 0 for good; the constructor sets
    // the lowest bit to prevent that.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state / 2147483648.0 - 1;
}

void Filter::Tune(double cutoff, double resonance) {
    // The tangent shoots up towards half the sample rate, so the cutoff is held between about 4
    // and 19845 Hz. The filter's memory is left alone, which lets a sweep retune it between
    // samples.
    _gain = std::tan(std::numbers::pi * std::clamp(cutoff / SAMPLE_RATE, 0.0001, 0.45));
    _damping = 1 / resonance;
}

double Filter::Process(double input) {
    // The high output depends on the band and low outputs of this same sample; this is that loop
    // solved in one step from the two stored states.
    const double high = (input - (_damping + _gain) * _band - _low) / (1 + _gain * (_gain + _damping));
    const double band = _band + _gain * high;
    const double low = _low + _gain * band;
    _band = band + _gain * high;
    _low = low + _gain * band;
    // Without the damping factor the peak at the cutoff would rise with the resonance.
    if (_kind == Kind::BAND_PASS) return band * _damping;
    return _kind == Kind::LOW_PASS ? low : high;
}

Samples Reverberate(const Samples& dry, double seconds, int shape) {
    // Primes, so that no two echoes keep falling together.
    constexpr std::array<std::size_t, 6> ECHO_DELAYS{1009, 1171, 1301, 1451, 1597, 1759};
    constexpr std::array<std::size_t, 3> DIFFUSION_DELAYS{487, 191, 73};
    constexpr std::size_t SHAPE_STEP = 29;
    constexpr double MUD_CUTOFF = 250;

    // Shape 0 echoes after 1009 samples where shape 1 takes 1038, and so on for the other delays,
    // which is what sets the two rooms apart.
    const std::size_t stretch = static_cast<std::size_t>(shape) * SHAPE_STEP;
    Samples wet(dry.size() + SampleCount(seconds));
    for (const std::size_t delay : ECHO_DELAYS) AddEchoes(wet, dry, delay + stretch, seconds);
    for (const std::size_t delay : DIFFUSION_DELAYS) Diffuse(wet, delay + stretch);
    Filter mud(Filter::Kind::HIGH_PASS, MUD_CUTOFF);
    // Unrelated echo lines add up in power, so six of them are divided by the root of six.
    for (float& sample : wet) sample = static_cast<float>(mud.Process(sample) / std::sqrt(ECHO_DELAYS.size()));
    return wet;
}

void MixInto(Samples& target, const Samples& source, std::size_t offset, double gain) {
    target.resize(std::max(target.size(), offset + source.size()));
    for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += static_cast<float>(source[i] * gain);
}

}  // namespace synth
