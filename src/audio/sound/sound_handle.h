#pragma once

#include "engine/audio/audio_source.h"

class SoundFacadePooledElement;

/// The pooled audio source that one play call was given. It reads as none once that sound has gone back to its pool
/// or been hijacked, so a holder can never restart or stop somebody else's sound. To play a gone sound again, ask
/// AudioHelper for a new one:
///
///     if (_rumble) _rumble->Play(); else _rumble = AudioHelper::PlaySfx("RAFT_MOVE");
class SoundHandle {
public:
    SoundHandle() = default;
    SoundHandle(std::nullptr_t) {}

    /// None once gone. Keep the handle, never this.
    engine::Ref<engine::AudioSource> Source() const;
    explicit operator bool() const { return static_cast<bool>(Source()); }
    /// Throws once gone, like an empty Ref.
    engine::AudioSource* operator->() const { return &*Source(); }
    /// False once gone.
    bool IsPlaying() const;

    bool operator==(const SoundHandle& other) const { return Source() == other.Source(); }

private:
    friend class SoundFacadePooledElement;

    engine::Ref<const SoundFacadePooledElement> _element;
    unsigned _lease = 0;
};
