#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "engine/assets/asset.h"

namespace engine {

/// A fader that sources play into, and that plays into its parent.
class AudioMixerGroup : public Asset {
public:
    /// A total at or below this is not heard at all.
    static constexpr float SILENCE_DECIBELS = -80;

    /// What a sample is multiplied by on its way through this group and its ancestors.
    float Gain() const;

private:
    friend class AudioMixer;

    void OnLoaded() override;

    Ref<AudioMixerGroup> _parent;
    /// The name by which the mixer sets and reads `_decibels`.
    std::string _parameter;
    float _decibels = 0;

    BOOST_DESCRIBE_CLASS(AudioMixerGroup, (Asset), (), (), (_parent, _parameter, _decibels))
};

/// A tree of groups whose levels, in decibels, are set and read by parameter name.
class AudioMixer : public Asset {
public:
    /// False when no group has that parameter.
    bool SetDecibels(std::string_view parameter, float decibels);
    std::optional<float> Decibels(std::string_view parameter) const;

private:
    AudioMixerGroup* Find(std::string_view parameter) const;

    std::vector<Ref<AudioMixerGroup>> _groups;

    BOOST_DESCRIBE_CLASS(AudioMixer, (Asset), (), (), (_groups))
};

}  // namespace engine
