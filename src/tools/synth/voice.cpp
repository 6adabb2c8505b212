/*
 * Renders one note of one voice by passing a single buffer through a chain: oscillator, vowel
 * resonances, filters, envelope and peak level. RenderVoice fixes that order, and the peak comes
 * last because the earlier stages change it. Pitch and cutoffs are retuned every few samples,
 * whereas the envelope is worked out for each one. The caller's noise generator moves on with
 * every note, so the order in which notes are rendered affects the result.
 */
#include "tools/synth/voice.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double STEP = 1.0 / SAMPLE_RATE;
/// Sweeps are retuned this many samples apart, which is far finer than the ear follows.
constexpr std::size_t TUNING_INTERVAL = 16;

double TimeOf(std::size_t sample) {
    return static_cast<double>(sample) * STEP;
}

// Falls to a thousandth, or -60 dB, after `decay` seconds and to -30 dB after half of them. A
// decay of 0 holds the level.
double Decayed(double time, double decay) {
    constexpr double SIXTY_DECIBELS = 3 * std::numbers::ln10;
    return decay > 0 ? std::exp(-SIXTY_DECIBELS * time / decay) : 1;
}

/// Rounds off the jump at phase 0, which would otherwise alias.
double EdgeCorrection(double phase, double step) {
    // `step` is the cycles per sample, so only the samples next to the jump are changed. At phase
    // 0 the correction is -1, which lifts the saw from -1 to 0, the middle of its jump. A step of
    // 0 meets neither condition, so nothing is divided by it.
    if (phase < step) return -std::pow(1 - phase / step, 2);
    if (phase > 1 - step) return std::pow(1 + (phase - 1) / step, 2);
    return 0;
}

double Saw(double cycles, double step) {
    const double phase = cycles - std::floor(cycles);
    return 2 * phase - 1 - EdgeCorrection(phase, step);
}

double WaveAt(Wave wave, double cycles, double step, Noise& noise) {
    switch (wave) {
        case Wave::SINE: return std::sin(TAU * cycles);
        case Wave::TRIANGLE: return 4 * std::abs(cycles + 0.25 - std::round(cycles + 0.25)) - 1;
        // The half cycle's offset makes the wave start at 0 rather than on its jump.
        case Wave::SAW: return Saw(cycles + 0.5, step);
        // Two saws half a cycle apart differ by a constant: at 0.25 cycles 0.5 - -0.5 = 1, at 0.75
        // cycles -1.
        case Wave::SQUARE: return Saw(cycles + 0.5, step) - Saw(cycles, step);
        case Wave::NOISE: return noise.Next();
    }
    return 0;
}

double PartialsAt(const std::vector<Partial>& partials, double cycles, double step, double time) {
    constexpr double HIGHEST_STEP = 16000.0 / SAMPLE_RATE;
    double sum = 0;
    for (const Partial& partial : partials) {
        // Skips modes above 16 kHz, and those that have fallen by 120 dB.
        if (step * partial.ratio > HIGHEST_STEP || time > 2 * partial.decay) continue;
        sum += partial.level * Decayed(time, partial.decay) * std::sin(TAU * cycles * partial.ratio);
    }
    return sum;
}

/// Drifts from one random value to the next.
class Wander {
public:
    double Advance(double cycles, Noise& noise) {
        _progress += cycles;
        // Progress starts at 1, so the first call draws a target, yet it still returns 0: the
        // drift begins at the true pitch.
        if (_progress >= 1) {
            _progress = 0;
            _from = _to;
            _to = noise.Next();
        }
        return std::lerp(_from, _to, _progress);
    }

private:
    double _progress = 1;
    double _from = 0;
    double _to = 0;
};

void Oscillate(Samples& samples, const Voice& voice, double frequency, Noise& noise) {
    double cycles = 0;
    double vibratoCycles = 0;
    double step = 0;
    Wander wander;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double time = TimeOf(i);
        if (i % TUNING_INTERVAL == 0) {
            const double elapsed = TimeOf(TUNING_INTERVAL);
            const double semitones =
                voice.vibrato.depth.At(time) * std::sin(TAU * vibratoCycles) +
                voice.jitter.depth.At(time) * wander.Advance(voice.jitter.rate.At(time) * elapsed, noise);
            vibratoCycles += voice.vibrato.rate.At(time) * elapsed;
            step = frequency * voice.pitch.GlideAt(time) * std::exp2(semitones / 12) * STEP;
        }
        const double tone = voice.partials.empty() ? WaveAt(voice.wave, cycles, step, noise)
                                                   : PartialsAt(voice.partials, cycles, step, time);
        // Noise is drawn even when breath is 0, so changing the breath does not shift the later
        // random values.
        samples[i] = static_cast<float>(std::lerp(tone, noise.Next(), voice.breath.At(time)));
        // Adding up steps keeps the phase continuous when the pitch changes; computing it from
        // time would make clicks.
        cycles += step;
    }
}

void Sweep(Samples& samples, const FilterSweep& sweep) {
    Filter filter(sweep.kind, sweep.cutoff.At(0), sweep.resonance);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i % TUNING_INTERVAL == 0) filter.Tune(sweep.cutoff.GlideAt(TimeOf(i)), sweep.resonance);
        samples[i] = static_cast<float>(filter.Process(samples[i]));
    }
}

void Pronounce(Samples& samples, const Formants& formants) {
    // The signs alternate so that neighbouring resonances do not cancel between their peaks.
    constexpr std::array LEVELS{1.0, -0.9, 0.5};
    constexpr std::array RESONANCES{4.0, 7.0, 9.0};
    Samples spoken;
    for (std::size_t i = 0; i < formants.size(); ++i) {
        // Each resonance filters its own copy of the source. One after another, they would remove
        // each other's peaks.
        Samples band = samples;
        Sweep(band, {Filter::Kind::BAND_PASS, formants[i], RESONANCES[i]});
        MixInto(spoken, band, 0, LEVELS[i]);
    }
    samples = std::move(spoken);
}

void ApplyEnvelope(Samples& samples, const Voice& voice, double length) {
    double tremoloCycles = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double time = TimeOf(i);
        // The floor of one sample avoids dividing by an attack or release of 0.
        const double opening = std::min(time / std::max(voice.attack, STEP), 1.0);
        const double closing = std::clamp(1 - (time - length) / std::max(voice.release, STEP), 0.0, 1.0);
        // Starts at its deepest. A depth of 2 reaches 1 or more for half of each cycle, and the
        // clamp below turns that into silence.
        const double dip = voice.tremolo.depth.At(time) * (1 + std::cos(TAU * tremoloCycles)) / 2;
        tremoloCycles += voice.tremolo.rate.At(time) * STEP;
        samples[i] *= static_cast<float>(opening * closing * Decayed(time, voice.decay) * voice.shape.At(time) *
                                         std::max(1 - dip, 0.0));
    }
}

void SetPeak(Samples& samples, double level, double drive) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    // Silence has no peak to scale by.
    if (peak == 0) return;
    for (float& sample : samples) {
        const double unit = sample / peak;
        // Dividing by tanh(drive) keeps the peak at `level` while quieter parts rise: with a drive
        // of 2, 0.5 becomes about 0.79.
        sample = static_cast<float>(level * (drive > 0 ? std::tanh(unit * drive) / std::tanh(drive) : unit));
    }
}

}  // namespace

Samples RenderVoice(const Voice& voice, const Note& note, Noise& noise) {
    // Past its decay a note is 60 dB down, so holding it longer is wasted: 2 seconds with a decay
    // of 0.5 and a release of 0.02 render as 0.52.
    const double length = voice.decay > 0 ? std::min(note.length, voice.decay) : note.length;
    Samples samples(SampleCount(length + voice.release));
    Oscillate(samples, voice, note.frequency, noise);
    if (voice.formants) Pronounce(samples, *voice.formants);
    for (const FilterSweep& sweep : voice.filters) Sweep(samples, sweep);
    ApplyEnvelope(samples, voice, length);
    SetPeak(samples, voice.level, voice.drive);
    return samples;
}

}  // namespace synth
