/*
 * Sums decibels along a chain of mixer groups into one linear gain, and lets a mixer set or read a
 * group's level by parameter name.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <stdexcept>

#include "engine/reflection/type_of.h"

namespace engine {

ENGINE_REGISTER(AudioMixerGroup);
ENGINE_REGISTER(AudioMixer);

// A group at -6 under a parent at -14 totals -20, a gain of 0.1. The walk ends because OnLoaded
// refuses rings.
float AudioMixerGroup::Gain() const {
    float total = 0;
    for (const AudioMixerGroup* group = this; group; group = group->_parent.Get()) total += group->_decibels;
    return total > SILENCE_DECIBELS ? std::pow(10.0f, total / 20) : 0;
}

void AudioMixerGroup::OnLoaded() {
    for (const AudioMixerGroup* group = _parent.Get(); group; group = group->_parent.Get()) {
        if (group != this) continue;
        // Cuts the ring before throwing, so that walks from the other groups in it end.
        _parent = nullptr;
        throw std::runtime_error("a mixer group cannot play into itself");
    }
}

bool AudioMixer::SetDecibels(std::string_view parameter, float decibels) {
    AudioMixerGroup* group = Find(parameter);
    if (group) group->_decibels = decibels;
    return group != nullptr;
}

std::optional<float> AudioMixer::Decibels(std::string_view parameter) const {
    const AudioMixerGroup* group = Find(parameter);
    return group ? std::optional(group->_decibels) : std::nullopt;
}

AudioMixerGroup* AudioMixer::Find(std::string_view parameter) const {
    for (const Ref<AudioMixerGroup>& group : _groups) {
        // Empty references are skipped, and the first of several equal parameters wins.
        if (group && group->_parameter == parameter) return group.Get();
    }
    return nullptr;
}

}  // namespace engine
