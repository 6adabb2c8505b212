#pragma once

#include <memory>
#include <thread>
#include <vector>

namespace engine {

class AudioSource;
class Transform;

/// Makes the scene's audio sources heard. It only watches them, so the game runs the same without one.
/// There is at most one at a time.
class AudioOutput {
public:
    enum class Target {
        /// The system's sound device, opened aside, since a sound server that does not answer holds the open up for
        /// half a minute: the sounds are heard from the first update after it opens. When there is none, one warning
        /// is logged and the output does nothing.
        SPEAKERS,
        /// Mixes only when asked, through Render.
        MEMORY,
    };

    static constexpr int MEMORY_SAMPLE_RATE = 44100;

    /// How long the end waits for a device that is still opening. The opening goes on aside past that, and the
    /// process then ends without taking the sound library down under it.
    static constexpr int OPENING_PATIENCE_MS = 500;

    explicit AudioOutput(Target target = Target::SPEAKERS);
    ~AudioOutput();

    bool IsOpen() const { return _device != nullptr; }
    /// While the device is being opened, which only the speakers take time for.
    bool IsOpening() const { return _opening != nullptr; }
    /// Call after each step of the engine. While suspended, every sound waits where it is.
    void Update(bool isSuspended);
    /// The next samples of a MEMORY output, left and right interleaved.
    std::vector<float> Render(float seconds);

private:
    class Device;
    struct Opening;

    /// Takes the device once it has opened, or tells that there is none.
    void TakeOpenedDevice();
    void Follow(AudioSource& source, const Transform* listener);

    std::unique_ptr<Device> _device;
    std::shared_ptr<Opening> _opening;
    std::thread _opener;
};

}  // namespace engine
