/*
 * Carries one pooled sound from loading to completion. LoadAudio stores the group and the actions
 * and starts the sound at once if there is no delay; otherwise UpdateElement starts it when its
 * time comes. Later updates notice that the source has fallen silent and call Complete.
 * `_startTime` and `_startedPlaying` together tell a waiting sound from a started one and from one
 * stopped before it began.
 */
#include "audio/sound/sound_facade_pooled_element.h"

#include "audio/sound/sound_facade.h"
#include "audio/sound/sound_spawn_behaviour.h"
#include "engine/core/guarded.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER(SoundFacadePooledElement);

SoundHandle SoundFacadePooledElement::LoadAudio(const SoundFacadeSoundEffectInfo& src, float delay,
                                                CompletedAction onCompleted, SoundCompletedAction onCompletedBespoke,
                                                std::string tagName,
                                                std::shared_ptr<SoundSpawnBehaviourBase> soundSpawnBehaviour,
                                                engine::Vec3 position, engine::Ref<engine::Transform> tf,
                                                bool isModified, bool isLoop) {
    _audioSource->SetClip(src.GetClip());
    _audioSource->SetOutput(src.mixer);
    _audioSource->SetLooping(isLoop);

    _spawnBehaviour = std::move(soundSpawnBehaviour);
    _soundEffectInfo = &src;
    _onCompleted = std::move(onCompleted);
    _onCompletedBespoke = std::move(onCompletedBespoke);
    _tag = std::move(tagName);
    _trackableTransform = tf;
    _audioSource->GetTransform().SetPosition(tf ? tf->Position() : position);

    // A sound that continues keeps its start time and started flag, so UpdateElement goes on
    // treating it as playing. The behaviour must not be null here or in Begin.
    if (isModified && !_spawnBehaviour->_pRetrigger()) {
        _spawnBehaviour->OnSoundContinue(*_audioSource);
        return Handle();
    }
    _startedPlaying = false;
    // With the clock at 100 and a delay of 0.5, updates do nothing until 100.5.
    _startTime = SoundFacade::_pRealTime() + delay;
    if (delay == 0) {
        _audioSource->SetTime(0);
        Begin();
    }
    return Handle();
}

void SoundFacadePooledElement::UpdateElement() {
    if (SoundFacade::_pRealTime() < _startTime) return;
    // The stop mark of -1 lies before any clock time but fails this test, so a cancelled sound is
    // completed without ever starting.
    if (_startTime >= 0 && !_startedPlaying) {
        Begin();
    } else if (!_audioSource->IsPlaying()) {
        Complete();
    }
}

void SoundFacadePooledElement::PostUpdateElement() {
    if (_trackableTransform) _audioSource->GetTransform().SetPosition(_trackableTransform->Position());
}

void SoundFacadePooledElement::Stop() {
    _audioSource->Stop();
    // A sound that has started needs no mark, because its silent source is enough for the next
    // update to complete it.
    if (!_startedPlaying) _startTime = STOPPED_BEFORE_START;
}

void SoundFacadePooledElement::OnHijack() {
    _audioSource->Stop();
    // Dropped unheard, so the old sound's caller is not told when the new sound ends.
    _onCompletedBespoke = nullptr;
    _startedPlaying = false;
    EndLease();
}

SoundHandle SoundFacadePooledElement::Handle() const {
    SoundHandle handle;
    handle._element = this;
    handle._lease = _lease;
    return handle;
}

void SoundFacadePooledElement::Begin() {
    const SoundFacadeSoundEffectInfo& info = *_soundEffectInfo;
    _startedPlaying = true;
    _audioSource->SetVolume(info.volume);
    _audioSource->SetPan(info.pan);
    _audioSource->SetPitch(info.pitch);
    _audioSource->SetSpatial({.blend = info.space,
                              .rolloff = info.rolloffMode,
                              .minDistance = info.minDistance,
                              .maxDistance = info.maxDistance,
                              .spread = info.spread,
                              .dopplerLevel = info.dopplerLevel,
                              .reverbZoneMix = info.reverbZoneMix});
    _audioSource->Play();
    // Comes last, so that a behaviour can adjust the group's settings after they are applied.
    _spawnBehaviour->OnSoundPlay(*_audioSource);
}

void SoundFacadePooledElement::Complete() {
    // The caller's action may fail, or play a sound that loads this very element again. That sound keeps the element.
    if (const SoundCompletedAction action = std::exchange(_onCompletedBespoke, nullptr)) {
        engine::Guarded(this, [&] { action(*_soundEffectInfo); });
        // True if the action loaded this element with a delay: the new sound is silent but must
        // not be returned. One cancelled before its start has a negative time and does not count.
        const bool isWaiting = !_startedPlaying && _startTime >= 0;
        if (isWaiting || _audioSource->IsPlaying()) return;
    }
    _onCompleted(*this);
}
