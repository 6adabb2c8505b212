#include "engine/audio/audio_output.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr const char* NO_DEVICE = "No sound device was found; the game will be silent.";
constexpr float SPEED_OF_SOUND = 343;
/// Also keeps a source that jumps from shrieking.
constexpr float MAX_DOPPLER_SHIFT = 0.5f;
/// Where a stereo clip's channels stand, in radians either side of straight ahead.
constexpr float STEREO_ANGLE = PI / 6;

/// One of the library's sources, lent to an AudioSource from its first sound until it is destroyed.
struct Voice {
    Ref<AudioSource> source;
    ALuint id = 0;
    unsigned cue = 0;
    float lastDistance = 0;
};

float Attenuation(const SpatialSettings& spatial, float distance) {
    if (distance <= spatial.minDistance) return 1;
    if (spatial.rolloff == Rolloff::LINEAR) return 1 - InverseLerp(spatial.minDistance, spatial.maxDistance, distance);
    return Clamp01(spatial.minDistance / std::min(distance, spatial.maxDistance));
}

/// From -1 to 1. A source close by is drawn to the middle, or it would flit from ear to ear.
float Side(const SpatialSettings& spatial, Vec3 offset) {
    const float reach = std::max(glm::length(offset), spatial.minDistance);
    return reach > 0 ? offset.x / reach * std::cos(spatial.spread / 2 * DEGREES_TO_RADIANS) : 0;
}

float DopplerFactor(const SpatialSettings& spatial, float distanceGained) {
    if (time::UnscaledDelta() <= 0) return 1;
    const float shift = spatial.dopplerLevel * spatial.blend * distanceGained / time::UnscaledDelta() / SPEED_OF_SOUND;
    return 1 / (1 + Clamp(shift, -MAX_DOPPLER_SHIFT, MAX_DOPPLER_SHIFT));
}

/// The library knows no partial blend, so we work out distance and side ourselves and hand it a point on the half
/// circle in front of a listener that never moves. Its forward is -z.
void Shape(Voice& voice, Vec3 offset) {
    const AudioSource& source = *voice.source;
    const SpatialSettings& spatial = source.Spatial();
    const float distance = glm::length(offset);
    const float mixerGain = source.Output() ? source.Output()->Gain() : 1;
    const float pan = Clamp(Lerp(source.Pan(), Side(spatial, offset), spatial.blend), -1.0f, 1.0f);
    const float doppler = DopplerFactor(spatial, distance - std::exchange(voice.lastDistance, distance));
    const float turn = -2 * STEREO_ANGLE * pan;
    const std::array stereoAngles{turn + STEREO_ANGLE, turn - STEREO_ANGLE};

    alSourcef(voice.id, AL_GAIN, source.Volume() * mixerGain * Lerp(1, Attenuation(spatial, distance), spatial.blend));
    alSourcef(voice.id, AL_PITCH, std::max(source.Pitch(), 0.0f) * doppler);
    alSourcei(voice.id, AL_LOOPING, source.IsLooping());
    alSource3f(voice.id, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
    alSourcefv(voice.id, AL_STEREO_ANGLES, stereoAngles.data());
}

Vec3 OffsetFrom(const Transform* listener, const AudioSource& source) {
    if (!listener) return {};
    return glm::conjugate(listener->Rotation()) * (source.GetTransform().Position() - listener->Position());
}

}  // namespace

/// The open device, with the voices and buffers that live on it.
class AudioOutput::Device {
public:
    static std::unique_ptr<Device> Open(Target target) {
        const bool toMemory = target == Target::MEMORY;
        ALCdevice* device = toMemory ? alcLoopbackOpenDeviceSOFT(nullptr) : alcOpenDevice(nullptr);
        if (!device) return nullptr;
        const std::array<ALCint, 7> memoryFormat{ALC_FORMAT_CHANNELS_SOFT,
                                                 ALC_STEREO_SOFT,
                                                 ALC_FORMAT_TYPE_SOFT,
                                                 ALC_FLOAT_SOFT,
                                                 ALC_FREQUENCY,
                                                 MEMORY_SAMPLE_RATE,
                                                 0};
        ALCcontext* context = alcCreateContext(device, toMemory ? memoryFormat.data() : nullptr);
        if (context) return std::make_unique<Device>(device, context, toMemory);
        alcCloseDevice(device);
        return nullptr;
    }

    Device(ALCdevice* device, ALCcontext* context, bool toMemory)
        : _device(device), _context(context), _toMemory(toMemory) {}

    /// Makes this the device that sounds. Not done as it opens, which may be on another thread.
    void Start() {
        alcMakeContextCurrent(_context);
        alDistanceModel(AL_NONE);
        _isStarted = true;
    }

    ~Device() {
        for (const auto& [id, voice] : _voices) alDeleteSources(1, &voice.id);
        for (const auto& [id, buffer] : _buffers) alDeleteBuffers(1, &buffer);
        if (_isStarted) alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
        alcCloseDevice(_device);
    }

    void SetPaused(bool isPaused) {
        if (std::exchange(_isPaused, isPaused) == isPaused || _toMemory) return;
        isPaused ? alcDevicePauseSOFT(_device) : alcDeviceResumeSOFT(_device);
    }

    void Render(std::vector<float>& samples) {
        if (!_toMemory || _isPaused) return;
        alcRenderSamplesSOFT(_device, samples.data(), static_cast<ALCsizei>(samples.size() / 2));
    }

    /// Null for a source that has never sounded, or when the library has no voice left.
    Voice* VoiceOf(AudioSource& source) {
        if (const auto found = _voices.find(source.Id()); found != _voices.end()) return &found->second;
        if (!source.IsPlaying()) return nullptr;
        ALuint id = 0;
        alGenSources(1, &id);
        return id ? &(_voices[source.Id()] = {source, id}) : nullptr;
    }

    ALuint BufferOf(const AudioClip& clip) {
        ALuint& buffer = _buffers[clip.Id()];
        if (buffer) return buffer;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip.Samples().data(),
                     static_cast<ALsizei>(clip.MemorySize()), clip.SampleRate());
        return buffer;
    }

    void DropOrphanedVoices() {
        std::erase_if(_voices, [](const auto& entry) {
            const Voice& voice = entry.second;
            if (!voice.source) alDeleteSources(1, &voice.id);
            return !voice.source;
        });
    }

private:
    ALCdevice* _device;
    ALCcontext* _context;
    bool _toMemory;
    bool _isStarted = false;
    bool _isPaused = false;
    // Both by object id.
    std::map<std::int32_t, Voice> _voices;
    std::map<std::int32_t, ALuint> _buffers;
};

/// A device being opened on a thread of its own.
struct AudioOutput::Opening {
    std::mutex mutex;
    std::condition_variable changed;
    /// The thread has left the sound library, and will not enter it again.
    bool isDone = false;
    /// Nobody waits for the device any more: the thread closes it itself.
    bool isAbandoned = false;
    std::unique_ptr<Device> device;
};

namespace {

/// Whether each opening that the end did not wait for is still inside the sound library; kept for as long as the
/// process lives.
std::mutex abandonedMutex;
std::vector<std::function<bool()>>* abandoned = nullptr;

/// Run as the process ends, before the libraries are taken down: a thread still inside the sound library would find
/// it gone under its feet, so the process ends here, with the status it was given, without taking them down.
void EndBeforeTheSoundLibraryGoes(int status, void*) {
    const std::scoped_lock listed(abandonedMutex);
    for (const std::function<bool()>& isInside : *abandoned) {
        if (!isInside()) continue;
        std::fflush(nullptr);
        _exit(status);
    }
}

void Abandon(std::function<bool()> isInside) {
    const std::scoped_lock listed(abandonedMutex);
    if (!abandoned) {
        abandoned = new std::vector<std::function<bool()>>;
        on_exit(EndBeforeTheSoundLibraryGoes, nullptr);
    }
    abandoned->push_back(std::move(isInside));
}

}  // namespace

AudioOutput::AudioOutput(Target target) {
    if (target == Target::MEMORY) {
        _device = Device::Open(target);
        _device ? _device->Start() : LogWarning(NO_DEVICE);
        return;
    }
    _opening = std::make_shared<Opening>();
    _opener = std::thread([opening = _opening] {
        std::unique_ptr<Device> device = Device::Open(Target::SPEAKERS);
        std::unique_lock lock(opening->mutex);
        if (opening->isAbandoned) {
            lock.unlock();
            device.reset();
            lock.lock();
        }
        opening->device = std::move(device);
        opening->isDone = true;
        opening->changed.notify_all();
    });
}

AudioOutput::~AudioOutput() {
    if (!_opener.joinable()) return;
    std::unique_lock lock(_opening->mutex);
    const auto patience = std::chrono::milliseconds(OPENING_PATIENCE_MS);
    if (_opening->changed.wait_for(lock, patience, [this] { return _opening->isDone; })) {
        lock.unlock();
        _opener.join();
        return;
    }
    // A sound server that never answers holds the opening up for half a minute; the quit does not wait for that.
    _opening->isAbandoned = true;
    lock.unlock();
    _opener.detach();
    LogMessage("[Audio] The sound device is still opening; the game ends without waiting for it.");
    Abandon([opening = std::move(_opening)] {
        const std::scoped_lock looked(opening->mutex);
        return !opening->isDone;
    });
}

void AudioOutput::TakeOpenedDevice() {
    {
        const std::scoped_lock taken(_opening->mutex);
        if (!_opening->isDone) return;
        _device = std::move(_opening->device);
    }
    _opener.join();
    _opening.reset();
    if (!_device) return LogWarning(NO_DEVICE);
    _device->Start();
}

void AudioOutput::Update(bool isSuspended) {
    if (_opening) TakeOpenedDevice();
    if (!_device) return;
    _device->SetPaused(isSuspended);
    if (isSuspended) return;

    _device->DropOrphanedVoices();
    const Ref<AudioListener> listener = FindInScene<AudioListener>();
    for (const Ref<AudioSource>& source : FindAllInScene<AudioSource>(Inactive::INCLUDE)) {
        Follow(*source, listener ? &listener->GetTransform() : nullptr);
    }
}

std::vector<float> AudioOutput::Render(float seconds) {
    std::vector<float> samples(2 * static_cast<std::size_t>(std::max(RoundToInt(seconds * MEMORY_SAMPLE_RATE), 0)));
    if (_device) _device->Render(samples);
    return samples;
}

// A sound that merely runs out is left to end by itself: the device is a little behind the source's clock.
void AudioOutput::Follow(AudioSource& source, const Transform* listener) {
    Voice* voice = _device->VoiceOf(source);
    if (!voice) return;
    const bool isCued = std::exchange(voice->cue, source._cue) != source._cue;
    if (isCued) alSourceStop(voice->id);
    if (!source.IsPlaying()) return;

    const Vec3 offset = OffsetFrom(listener, source);
    if (isCued) voice->lastDistance = glm::length(offset);
    Shape(*voice, offset);
    if (!isCued) return;
    alSourcei(voice->id, AL_BUFFER, static_cast<ALint>(_device->BufferOf(*source._playingClip)));
    alSourcef(voice->id, AL_SEC_OFFSET, source.Time());
    alSourcePlay(voice->id);
}

}  // namespace engine
