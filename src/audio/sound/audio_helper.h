#pragma once

#include <string_view>

#include "audio/sound/sound_handle.h"
#include "engine/math/vector.h"

/// How game code plays sound effects, by group name. While there is no sound facade each call does nothing and gives
/// an empty handle, as does a play for which the pool has no room.
class AudioHelper {
public:
    static SoundHandle PlaySfx(std::string_view audioGroup);
    static SoundHandle PlaySfxAtPosition(std::string_view audioGroup, engine::Vec3 position);
    static SoundHandle PlaySfxFollowTarget(std::string_view audioGroup, engine::Ref<engine::Transform> target);
    /// Starts the group's sound over, if one is playing, instead of adding another.
    static SoundHandle PlaySfxRetrigger(std::string_view audioGroup);
    /// Raises the pitch of the group's sound, if one is playing, instead of adding another.
    static SoundHandle PlaySfxAtPositionIncreasePitch(std::string_view audioGroup, engine::Vec3 position);
    /// Each call less than a second after the last plays a little higher, whatever the group.
    static SoundHandle PlaySfxIncreasePitch(std::string_view audioGroup);

    /// A delayed start sets the group's own pitch, over any that was given to the handle meanwhile.
    static SoundHandle PlayLoopingSfx(std::string_view audioGroup, float delay = 0);
    static SoundHandle PlayLoopingSfxFollowTarget(std::string_view audioGroup, engine::Ref<engine::Transform> target,
                                                  float delay = 0);
    /// Stops every loop of the group, and cancels those still waiting to start.
    static void StopLoopingSfx(std::string_view audioGroup);
    /// Does nothing for a sound that is gone, and does not cancel a delayed start.
    static void StopLoopingSfxByAudioSource(const SoundHandle& audioSource);

private:
    static inline float _currentPitch = 1;
    static inline double _lastPitchIncreaseTime = 0;
};
