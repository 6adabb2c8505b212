/*
 * Loads a clip's samples from the WAV file that its name points to, once the library has read its
 * content and calls OnLoaded. A file that is not found throws and stops the load, while one that
 * ReadWave rejects is logged and leaves the clip loaded but empty.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <SDL_audio.h>
#include <SDL_hints.h>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/reflection/type_of.h"

namespace engine {
namespace {

/// Why the file cannot be played, or nothing once its samples are in the clip.
std::string ReadWave(const std::filesystem::path& file, AudioClip& clip) {
    // A file cut short would otherwise give the samples that it still holds, and no word.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_AudioSpec format{};
    Uint8* bytes = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &bytes, &size)) return SDL_GetError();
    // Frees SDL's buffer on each return below; the clip keeps its own copy of the samples.
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owner(bytes, SDL_FreeWAV);
    if (format.format != AUDIO_S16SYS) return "it does not hold 16-bit samples";
    if (format.channels < 1 || format.channels > 2) return "it is neither mono nor stereo";

    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes);
    clip.SetSamples({samples, samples + size / sizeof *samples}, format.channels, format.freq);
    return {};
}

}  // namespace

ENGINE_REGISTER(AudioClip);

void AudioClip::SetSamples(std::vector<std::int16_t> samples, int channels, int sampleRate) {
    // Checked before anything is stored, since Length divides by both values.
    if (channels < 1 || channels > 2 || sampleRate <= 0) throw std::invalid_argument("a clip is mono or stereo");
    _samples = std::move(samples);
    _channels = channels;
    _sampleRate = sampleRate;
}

float AudioClip::Length() const {
    // The samples of all channels are counted together: 88200 stereo samples at 44100 Hz last one
    // second.
    return static_cast<float>(static_cast<double>(_samples.size()) / _channels / _sampleRate);
}

void AudioClip::OnLoaded() {
    std::string fileName = Name() + ".wav";
    std::ranges::replace(fileName, '#', '/');
    const auto file = FindContentFile(fileName);
    // Library::ReadAsset turns this into a ContentError that points at the clip's entry.
    if (!file) throw std::runtime_error(fileName + " has not been rendered");
    if (const std::string damage = ReadWave(*file, *this); !damage.empty()) {
        _isDamaged = true;
        LogError("{}: {}; the sound {} is silent", file->string(), damage, Name());
    }
}

}  // namespace engine
