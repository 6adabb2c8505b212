#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"

/// A group of music: one of its clips plays when the group is asked for.
struct SoundFacadeMusicInfo {
    /// A random one of `audioClips`, else of `resourceLoadedAudioClips`, else none.
    engine::Ref<engine::AudioClip> GetClip() const;

    std::string musicGroupName;
    std::vector<engine::Ref<engine::AudioClip>> audioClips;
    /// Names of resources.
    std::vector<std::string> resourceLoadedAudioClips;
    float volume = 1;
    float pan = 0;
};
BOOST_DESCRIBE_STRUCT(SoundFacadeMusicInfo, (), (musicGroupName, audioClips, resourceLoadedAudioClips, volume, pan))

/// A group of sound effects, and how a source is set up to play one.
struct SoundFacadeSoundEffectInfo {
    /// A random one, or none when there are none.
    engine::Ref<engine::AudioClip> GetClip() const;

    std::string soundGroupName;
    std::vector<engine::Ref<engine::AudioClip>> audioClips;
    engine::Ref<engine::AudioMixerGroup> mixer;
    /// When the pool is full, a sound takes the place of one with a lower priority.
    int poolPriority = 0;
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    /// The spatial blend: 0 is 2D and 1 is fully 3D.
    float space = 0;
    float reverbZoneMix = 1;
    float dopplerLevel = 0;
    engine::Rolloff rolloffMode = engine::Rolloff::LOGARITHMIC;
    float minDistance = 1;
    float spread = 0;
    float maxDistance = 500;
};
BOOST_DESCRIBE_STRUCT(SoundFacadeSoundEffectInfo, (),
                      (soundGroupName, audioClips, mixer, poolPriority, volume, pitch, pan, space, reverbZoneMix,
                       dopplerLevel, rolloffMode, minDistance, spread, maxDistance))

/// Told of the group when its sound has ended or been stopped, but not when it is hijacked. May be empty.
using SoundCompletedAction = std::function<void(const SoundFacadeSoundEffectInfo&)>;
