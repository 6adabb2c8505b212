/*
 * Chooses the clip for one play of a group anew on each call, so two plays of the same group may
 * sound different.
 */
#include "audio/sound/sound_facade_info.h"

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/random.h"

namespace {

template <class T>
const T& PickRandom(const std::vector<T>& candidates) {
    // Callers rule out an empty list first, as there would be no element to return a reference to.
    return candidates[engine::random::Range(0, static_cast<int>(candidates.size()))];
}

}  // namespace

engine::Ref<engine::AudioClip> SoundFacadeMusicInfo::GetClip() const {
    if (!audioClips.empty()) return PickRandom(audioClips);
    if (resourceLoadedAudioClips.empty()) return nullptr;
    return engine::LoadResource<engine::AudioClip>(PickRandom(resourceLoadedAudioClips));
}

engine::Ref<engine::AudioClip> SoundFacadeSoundEffectInfo::GetClip() const {
    return audioClips.empty() ? nullptr : PickRandom(audioClips);
}
