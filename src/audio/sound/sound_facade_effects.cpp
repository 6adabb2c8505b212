/*
 * Turns each play call into a Request and passes it to HandleCreation, the one place where a
 * pooled element is chosen and loaded. One-shots and loops share that path but draw on separate
 * pools, and the element goes back to its own pool when the sound completes. Stopping and
 * searching are left to the pools. These are used without a check, so the facade must have been
 * initialised before effects are played, searched for or stopped by group, clip, tag or transform.
 */
#include "audio/sound/sound_facade.h"
#include "engine/core/log.h"

namespace {

using CREATION_BEHAVIOUR = SoundSpawnBehaviourBase::CREATION_BEHAVIOUR;

}  // namespace

SoundHandle SoundFacade::PlayOneShotSFX(std::string_view soundGroupID, float delay,
                                        SoundCompletedAction onCompletedAction, std::string tagName,
                                        std::string_view spawnBehaviour) {
    // The braces fill Request by position, here and in the other overloads, so a change to the
    // order of its fields must be carried through all six.
    return HandleOneShotCreation(
        {soundGroupID, nullptr, delay, std::move(onCompletedAction), std::move(tagName), spawnBehaviour, {}});
}

SoundHandle SoundFacade::PlayOneShotSFX(std::string_view soundGroupID, engine::Vec3 location, float delay,
                                        SoundCompletedAction onCompletedAction, std::string tagName,
                                        std::string_view spawnBehaviour) {
    return HandleOneShotCreation(
        {soundGroupID, nullptr, delay, std::move(onCompletedAction), std::move(tagName), spawnBehaviour, location});
}

SoundHandle SoundFacade::PlayOneShotSFX(std::string_view soundGroupID, engine::Ref<engine::Transform> followTarget,
                                        float delay, SoundCompletedAction onCompletedAction, std::string tagName,
                                        std::string_view spawnBehaviour) {
    // A null transform makes the same request as the overload that takes no place.
    return HandleOneShotCreation(
        {soundGroupID, followTarget, delay, std::move(onCompletedAction), std::move(tagName), spawnBehaviour, {}});
}

SoundHandle SoundFacade::PlayLoopingSFX(std::string_view soundGroupID, float delay,
                                        SoundCompletedAction onCompletedAction, std::string tagName,
                                        std::string_view spawnBehaviour) {
    return HandleLoopingCreation(
        {soundGroupID, nullptr, delay, std::move(onCompletedAction), std::move(tagName), spawnBehaviour, {}});
}

SoundHandle SoundFacade::PlayLoopingSFX(std::string_view soundGroupID, engine::Vec3 location, float delay,
                                        SoundCompletedAction onCompletedAction, std::string tagName,
                                        std::string_view spawnBehaviour) {
    return HandleLoopingCreation(
        {soundGroupID, nullptr, delay, std::move(onCompletedAction), std::move(tagName), spawnBehaviour, location});
}

SoundHandle SoundFacade::PlayLoopingSFX(std::string_view soundGroupID, engine::Ref<engine::Transform> followTarget,
                                        float delay, SoundCompletedAction onCompletedAction, std::string tagName,
                                        std::string_view spawnBehaviour) {
    return HandleLoopingCreation(
        {soundGroupID, followTarget, delay, std::move(onCompletedAction), std::move(tagName), spawnBehaviour, {}});
}

SoundHandle SoundFacade::HandleOneShotCreation(Request request) {
    return HandleCreation(std::move(request), false);
}

SoundHandle SoundFacade::HandleLoopingCreation(Request request) {
    return HandleCreation(std::move(request), true);
}

const SoundFacadeSoundEffectInfo* SoundFacade::FindEffect(std::string_view soundGroupID) const {
    // The map's std::less<> lets a string_view be looked up without building a string. The pointer
    // stays good after the call, because entries of a std::map do not move.
    if (const auto found = _sfxLookup.find(soundGroupID); found != _sfxLookup.end()) return &found->second;
    engine::LogError("No SFX with Group ID Key: {}", soundGroupID);
    return nullptr;
}

SoundHandle SoundFacade::HandleCreation(Request request, bool isLoop) {
    const SoundFacadeSoundEffectInfo* group = FindEffect(request.soundGroupID);
    const auto behaviour = SoundSpawnBehaviourBase::Find(request.spawnBehaviour);
    // Nothing has been taken from a pool yet, so there is nothing to give back on this way out.
    if (!group || !behaviour) return nullptr;

    SoundFacadePool& pool = isLoop ? *_loopingPool : *_oneShotPool;
    const CREATION_BEHAVIOUR creation = behaviour->_pCreationBehaviour();
    engine::Ref<SoundFacadePooledElement> element;
    // CREATE_NEW skips this search and always asks for a free element. ALWAYS_MODIFY accepts only
    // an element that already has the group, and gives an empty handle if there is none. Any other
    // behaviour tries the existing element first and then a free one.
    if (creation != CREATION_BEHAVIOUR::CREATE_NEW) element = pool.GetExistingElementByGroupName(request.soundGroupID);
    // Must be read before the next line, which may fill element from the free ones. After that a
    // reused element and a fresh one look the same, and LoadAudio needs to know which it has.
    const bool isModified = static_cast<bool>(element);
    if (!element && creation != CREATION_BEHAVIOUR::ALWAYS_MODIFY) element = pool.GetFreeElement(group->poolPriority);
    if (!element) {
        // A one-shot that gets no element is dropped without a message; only a loop is logged.
        if (isLoop) engine::LogError("No free elements!");
        return nullptr;
    }

    // Captures isLoop by value because the callback can run long after this function has returned.
    // It sends the element back to the pool it came from: returning a loop to the one-shot pool
    // would upset both. The caller's own completion action is separate and is passed beside it.
    const auto onCompleted = [this, isLoop](SoundFacadePooledElement& done) {
        isLoop ? OnLoopingSFXCompleted(done) : OnOneShotSFXCompleted(done);
    };
    // The group passed here lives in _sfxLookup, and neither string_view of the request is handed
    // on, so the caller's text need not outlive the call. The action and the tag are moved, so the
    // request must not be used for them afterwards.
    return element->LoadAudio(*group, request.delay, onCompleted, std::move(request.onCompletedAction),
                              std::move(request.tagName), behaviour, request.location, request.followTarget, isModified,
                              isLoop);
}

// This and the four stops after it touch only the looping pool. One-shots with the same group,
// clip, tag or transform play on.
void SoundFacade::StopAllLoopingAudio() {
    _loopingPool->StopAll();
}

void SoundFacade::StopAllLoopingAudioByGroupName(std::string_view soundGroupID) {
    _loopingPool->StopAllByGroupName(soundGroupID);
}

void SoundFacade::StopAllLoopingAudioByClipName(std::string_view clipName) {
    _loopingPool->StopAllByClipName(clipName);
}

void SoundFacade::StopAllLoopingAudioByTag(std::string_view tagName) {
    _loopingPool->StopAllByTag(tagName);
}

void SoundFacade::StopAllLoopingAudioByTrackedTransform(engine::Ref<engine::Transform> followTarget) {
    _loopingPool->StopAllByTransform(followTarget);
}

void SoundFacade::StopLoopingAudioByAudioSource(engine::Ref<engine::AudioSource> source) {
    // Acts on the source itself and asks no pool, which is why it works for a source that belongs
    // to neither. An empty reference is ignored.
    if (source) source->Stop();
}

SoundHandle SoundFacade::GetPlayingAudioSourceByTag(std::string_view tagName) const {
    const SoundHandle oneShot = _oneShotPool->FindActiveAudioSourceByTag(tagName);
    // The looping pool is searched only if no one-shot carries the tag, so a loop with the same
    // tag stays hidden behind a one-shot.
    return oneShot ? oneShot : _loopingPool->FindActiveAudioSourceByTag(tagName);
}

SoundHandle SoundFacade::GetPlayingAudioSourceByClipName(std::string_view clipName) const {
    const SoundHandle oneShot = _oneShotPool->FindActiveAudioSource(clipName);
    return oneShot ? oneShot : _loopingPool->FindActiveAudioSource(clipName);
}

void SoundFacade::GetAllPlayingAudioSourcesByTag(std::string_view tagName, std::vector<SoundHandle>& sources) const {
    // The last argument is true only for the first pool, which starts the list afresh. The second
    // must pass false, or the one-shots just found would be lost.
    _oneShotPool->FindActiveAudioSourcesByTag(tagName, sources, true);
    _loopingPool->FindActiveAudioSourcesByTag(tagName, sources, false);
}

void SoundFacade::GetAllPlayingAudioSourcesByClipName(std::string_view clipName,
                                                      std::vector<SoundHandle>& sources) const {
    // The search by clip name takes no such flag, so the list is emptied here. Both pools then add
    // to it, one-shots first.
    sources.clear();
    _oneShotPool->FindActiveAudioSources(clipName, sources);
    _loopingPool->FindActiveAudioSources(clipName, sources);
}
