#pragma once

#include "engine/scene/component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

/// How a sound fades between its minimum and maximum distance.
enum class Rolloff {
    /// Halves with each doubling of the distance, and fades no further beyond the maximum.
    LOGARITHMIC,
    /// Reaches silence at the maximum.
    LINEAR,
};
BOOST_DESCRIBE_ENUM(Rolloff, LOGARITHMIC, LINEAR)

/// How a source's place in the world colours its sound.
struct SpatialSettings {
    /// From 0, where the place does not matter, to 1.
    float blend = 0;
    Rolloff rolloff = Rolloff::LOGARITHMIC;
    float minDistance = 1;
    float maxDistance = 500;
    /// The angle that the sound fills, in degrees. At 180 it comes from no side.
    float spread = 0;
    float dopplerLevel = 0;
    /// The share sent to reverb zones. The engine has none, so this is only kept.
    float reverbZoneMix = 1;
};
BOOST_DESCRIBE_STRUCT(SpatialSettings, (),
                      (blend, rolloff, minDistance, maxDistance, spread, dopplerLevel, reverbZoneMix))

/// Plays one clip at a time. It keeps its own clock, in real time, so it behaves the same whether or not an
/// AudioOutput makes it heard. Disabling it or deactivating its object stops it.
class AudioSource : public Component {
public:
    /// Starts the clip, over again if it is playing. Nothing plays without a clip or while the source is disabled.
    void Play();
    void Stop();
    bool IsPlaying() const;

    /// Seconds into the clip. Set on a stopped source, it is where the next Play starts.
    float Time() const;
    void SetTime(float seconds);

    Ref<AudioClip> Clip() const { return _clip; }
    /// A sound under way plays on; the new clip is for the next Play.
    void SetClip(Ref<AudioClip> clip) { _clip = clip; }
    Ref<AudioMixerGroup> Output() const { return _output; }
    /// None plays outside the mixer.
    void SetOutput(Ref<AudioMixerGroup> group) { _output = group; }

    float Volume() const { return _volume; }
    /// Clamped to [0, 1].
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    /// The speed of play; it acts at once.
    void SetPitch(float pitch);
    float Pan() const { return _pan; }
    /// From -1 (left) to 1 (right).
    void SetPan(float pan) { _pan = pan; }
    bool IsLooping() const { return _loop; }
    void SetLooping(bool loop);
    const SpatialSettings& Spatial() const { return _spatial; }
    void SetSpatial(const SpatialSettings& spatial) { _spatial = spatial; }

private:
    friend class AudioOutput;

    void OnDisable() override { Stop(); }
    /// Seconds of the clip played so far, not wrapped or capped.
    double Progress() const;
    /// Books the time played so far, before a change to how the clock runs.
    void Settle();

    Ref<AudioClip> _clip;
    Ref<AudioMixerGroup> _output;
    float _volume = 1;
    float _pitch = 1;
    float _pan = 0;
    bool _loop = false;
    SpatialSettings _spatial;

    Ref<AudioClip> _playingClip;
    double _settledProgress = 0;
    double _settledAt = 0;
    /// Counts the starts, stops and jumps, so that the output can tell when to follow one.
    unsigned _cue = 0;

    BOOST_DESCRIBE_CLASS(AudioSource, (Component), (), (), (_clip, _output, _volume, _pitch, _pan, _loop, _spatial))
};

/// The ears: sources are placed relative to the oldest active listener.
class AudioListener : public Component {
    BOOST_DESCRIBE_CLASS(AudioListener, (Component), (), (), ())
};

}  // namespace engine
