#pragma once

#include <memory>

#include "audio/sound/sound_facade_info.h"
#include "audio/sound/sound_handle.h"
#include "engine/math/vector.h"

class SoundSpawnBehaviourBase;

/// One audio source of a SoundFacadePool, which drives it: it waits out its delay, plays, follows its target and
/// reports its end.
class SoundFacadePooledElement : public engine::Component {
public:
    using CompletedAction = std::function<void(SoundFacadePooledElement&)>;

    engine::Ref<engine::AudioSource> _pAudioSource() const { return _audioSource; }
    void _pAudioSource(engine::Ref<engine::AudioSource> source) { _audioSource = source; }
    /// Empty for none.
    const std::string& _pTag() const { return _tag; }
    void _pTag(std::string tag) { _tag = std::move(tag); }
    int _pPriority() const { return _soundEffectInfo ? _soundEffectInfo->poolPriority : 0; }
    /// Null until the first load.
    const SoundFacadeSoundEffectInfo* _pSoundEffectInfo() const { return _soundEffectInfo; }
    engine::Ref<engine::Transform> _pTrackableTransform() const { return _trackableTransform; }

    /// Sets the element up for a sound of group `src`, which must outlive it. `isModified` says that the element was
    /// already playing that group.
    SoundHandle LoadAudio(const SoundFacadeSoundEffectInfo& src, float delay, CompletedAction onCompleted,
                          SoundCompletedAction onCompletedBespoke, std::string tagName,
                          std::shared_ptr<SoundSpawnBehaviourBase> soundSpawnBehaviour, engine::Vec3 position,
                          engine::Ref<engine::Transform> tf, bool isModified, bool isLoop);
    void UpdateElement();
    void PostUpdateElement();
    /// Also cancels a delayed start. The completion comes with the next update.
    void Stop();
    void OnHijack();

    /// A handle that is good for as long as the present lease.
    SoundHandle Handle() const;
    unsigned Lease() const { return _lease; }
    /// Makes every handle given out so far read as gone.
    void EndLease() { ++_lease; }

private:
    static constexpr double STOPPED_BEFORE_START = -1;

    void Begin();
    void Complete();

    engine::Ref<engine::AudioSource> _audioSource;
    const SoundFacadeSoundEffectInfo* _soundEffectInfo = nullptr;
    CompletedAction _onCompleted;
    SoundCompletedAction _onCompletedBespoke;
    std::string _tag;
    /// In real time.
    double _startTime = 0;
    bool _startedPlaying = false;
    engine::Ref<engine::Transform> _trackableTransform;
    std::shared_ptr<SoundSpawnBehaviourBase> _spawnBehaviour;
    unsigned _lease = 0;

    BOOST_DESCRIBE_CLASS(SoundFacadePooledElement, (engine::Component), (), (), (_audioSource, _tag))
};
