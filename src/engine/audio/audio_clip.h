#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "engine/assets/asset.h"

namespace engine {

class ContentNode;
class ContentReader;

/// A sound, held in memory as 16-bit samples. Its content entry is a recipe that the build renders: the clip
/// "sounds/world#punch" is read from "sounds/world/punch.wav". A file that is not there stops the load of whatever
/// names the clip; one that is damaged logs an error that names it, and the clip is silent.
class AudioClip : public Asset {
public:
    /// The channels are interleaved; there are one or two.
    void SetSamples(std::vector<std::int16_t> samples, int channels, int sampleRate);

    std::span<const std::int16_t> Samples() const { return _samples; }
    int Channels() const { return _channels; }
    int SampleRate() const { return _sampleRate; }
    /// In seconds.
    float Length() const;
    std::size_t MemorySize() const { return Samples().size_bytes(); }
    /// How the samples are kept, for reports.
    std::string_view LoadType() const { return "InMemory"; }
    /// True when its file could not be read whole: it then holds no samples, and plays as silence.
    bool IsDamaged() const { return _isDamaged; }

    /// The recipe is for the synthesiser, which has checked it.
    void ReadContent(const ContentNode& /*recipe*/, ContentReader& /*reader*/) {}

private:
    void OnLoaded() override;

    std::vector<std::int16_t> _samples;
    int _channels = 1;
    int _sampleRate = 44100;
    bool _isDamaged = false;

    BOOST_DESCRIBE_CLASS(AudioClip, (Asset), (), (), ())
};

}  // namespace engine
