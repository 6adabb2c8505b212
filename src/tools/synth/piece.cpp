/*
 * Renders a piece into one or two finished channels of exactly the length it asks for. Mix lays
 * the tracks and their common reverberation together, then each channel loses its rumble and is
 * either folded into a loop or faded out. Loudness comes last, so that it is measured on the sound
 * as cut, and one gain serves both channels to keep their balance. A single Noise runs through all
 * tracks, so their order affects the result.
 */
#include "tools/synth/piece.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace synth {
namespace {

constexpr double RUMBLE_CUTOFF = 30;
constexpr double RUMBLE_TAIL_SECONDS = 0.1;
constexpr double END_FADE_SHARE = 0.15;
constexpr double LOUDNESS_WINDOW_SECONDS = 0.2;
/// A phone's speaker gives little below this.
constexpr double LOUDNESS_BASS_CUTOFF = 120;
constexpr double LIMITER_KNEE = 0.6;
constexpr double LIMITER_CEILING = 0.89;

Samples RenderTrack(const Track& track, double pitch, Noise& noise) {
    Samples samples;
    for (Note note : track.notes) {
        note.frequency *= pitch;
        for (const Voice& voice : track.instrument) {
            MixInto(samples, RenderVoice(voice, note, noise), SampleCount(note.start), note.level * track.level);
        }
    }
    return samples;
}

double PanGain(double pan, std::size_t channel) {
    // Spreads pan from -1 to 1 over a quarter circle, so the squares of both gains add up to 1:
    // the middle gives 0.707 on each side and -1 the left side alone.
    const double angle = (pan + 1) * TAU / 8;
    return channel == 0 ? std::cos(angle) : std::sin(angle);
}

std::vector<Samples> Mix(const Piece& piece) {
    Noise noise(piece.seed);
    std::vector<Samples> channels(piece.isStereo ? 2 : 1);
    Samples sentToRoom;
    for (const Track& track : piece.tracks) {
        const Samples samples = RenderTrack(track, piece.pitch, noise);
        for (std::size_t i = 0; i < channels.size(); ++i) {
            MixInto(channels[i], samples, 0, piece.isStereo ? PanGain(track.pan, i) : 1);
        }
        MixInto(sentToRoom, samples, 0, track.reverb);
    }
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // The channel's number serves as the room's shape, so left and right get different echoes
        // of the same mono send.
        MixInto(channels[i], Reverberate(sentToRoom, piece.room, static_cast<int>(i)), 0, 1);
    }
    return channels;
}

void RemoveRumble(Samples& samples) {
    // The added silence gives the filter time to settle, and in a loop that remainder is folded
    // back onto the start.
    samples.resize(samples.size() + SampleCount(RUMBLE_TAIL_SECONDS));
    Filter filter(Filter::Kind::HIGH_PASS, RUMBLE_CUTOFF);
    for (float& sample : samples) sample = static_cast<float>(filter.Process(sample));
}

void WrapAround(Samples& samples, std::size_t count) {
    // With a count of 100, sample 250 is added to sample 50, so a tail longer than the loop wraps
    // several times. `count` must not be 0.
    for (std::size_t i = count; i < samples.size(); ++i) samples[i % count] += samples[i];
    samples.resize(count);
}

void FadeOutAt(Samples& samples, std::size_t count) {
    samples.resize(count);
    const double fade = static_cast<double>(count) * END_FADE_SHARE;
    for (std::size_t i = 0; static_cast<double>(i) < fade; ++i) {
        // Works backwards from the end: the last sample is multiplied by 0, the middle of the fade
        // by 0.5, and its beginning by almost 1.
        samples[count - 1 - i] *= static_cast<float>((1 - std::cos(static_cast<double>(i) / fade * TAU / 2)) / 2);
    }
}

/// The root mean square of the loudest window.
double Loudness(const std::vector<Samples>& channels) {
    // Sized by the first channel, so the channels must be equally long; Render has cut them to the
    // same count by then.
    std::vector<double> energy(channels.front().size());
    for (const Samples& samples : channels) {
        Filter bass(Filter::Kind::HIGH_PASS, LOUDNESS_BASS_CUTOFF);
        for (std::size_t i = 0; i < energy.size(); ++i) energy[i] += std::pow(bass.Process(samples[i]), 2);
    }
    const std::size_t window = SampleCount(LOUDNESS_WINDOW_SECONDS);
    double sum = 0;
    double loudest = 0;
    for (std::size_t i = 0; i < energy.size(); ++i) {
        // Slides the window along by adding the newest sample's energy and taking off the one that
        // drops out.
        sum += energy[i] - (i >= window ? energy[i - window] : 0);
        loudest = std::max(loudest, sum);
    }
    // Divides by the full window even if the sound is shorter, so a brief click counts as quieter
    // than a held tone of the same height.
    return std::sqrt(loudest / static_cast<double>(window * channels.size()));
}

double Limit(double sample) {
    constexpr double ROOM = LIMITER_CEILING - LIMITER_KNEE;
    const double excess = std::abs(sample) - LIMITER_KNEE;
    // Up to the knee a sample passes unchanged; beyond it the curve starts with the same slope and
    // bends towards the ceiling. A sample of 1.0 comes out at about 0.855.
    return excess <= 0 ? sample : std::copysign(LIMITER_KNEE + ROOM * std::tanh(excess / ROOM), sample);
}

void SetLoudness(std::vector<Samples>& channels, double decibels) {
    const double loudness = Loudness(channels);
    // Written as a negation so that a loudness that is not a number is refused as well as 0.
    if (!(loudness > 0)) throw std::runtime_error("the sound is silent");
    const double gain = FromDecibels(decibels) / loudness;
    for (Samples& samples : channels) {
        for (float& sample : samples) sample = static_cast<float>(Limit(sample * gain));
    }
}

}  // namespace

std::vector<Samples> Render(const Piece& piece) {
    const std::size_t count = SampleCount(piece.length);
    // Checked first, because WrapAround takes remainders by this count.
    if (count == 0) throw std::runtime_error("the sound has no length");
    std::vector<Samples> channels = Mix(piece);
    for (Samples& samples : channels) {
        RemoveRumble(samples);
        if (piece.isLoop) {
            WrapAround(samples, count);
        } else {
            FadeOutAt(samples, count);
        }
    }
    SetLoudness(channels, piece.loudness);
    return channels;
}

}  // namespace synth
