/*
 * Brings the sound system up, drives it frame by frame and saves the levels when it goes.
 * Initialise publishes the instance, builds the pools, music sources, listener and lookups, and
 * sets _initialised last; the frame callbacks return early until then. OnFrame advances the fades
 * and the pools, and OnLateFrame gives the pools their second pass and moves the listener. A
 * routine started in OnCreate moves the listener again at the end of each frame.
 */
#include "audio/sound/sound_facade.h"

#include <fmt/ranges.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene_object.h"
#include "utilities/object_extensions.h"

ENGINE_REGISTER(SoundFacade);
ENGINE_REGISTER(MakeAudioListenerFollowThisOnCreate);

namespace {

/// Each damaged clip has named its file already; this says what the player will miss.
void ReportDamagedClips(std::string_view group, const std::vector<engine::Ref<engine::AudioClip>>& clips) {
    std::vector<std::string> damaged;
    for (const engine::Ref<engine::AudioClip>& clip : clips) {
        if (clip && clip->IsDamaged()) damaged.push_back(clip->Name());
    }
    if (damaged.empty()) return;
    const std::string names = fmt::format("{}", fmt::join(damaged, ", "));
    // With three damaged clips out of three the group can never sound. With one out of three it
    // fails only when that one is picked, so the message differs.
    if (damaged.size() == clips.size()) {
        engine::LogError("The sound group {} goes silent: {} cannot be played", group, names);
    } else {
        engine::LogError("The sound group {} goes silent whenever it picks {}, which cannot be played", group, names);
    }
}

}  // namespace

double SoundFacade::_pRealTime() {
    return engine::time::RealSinceStart();
}

void SoundFacade::OnCreate() {
    InitialisationObject::OnCreate();
    Owner().KeepAcrossLoads();
    // The routine may run before Initialise has found a listener; MoveListener returns early until
    // there is one.
    StartRoutine(FollowListenerTarget());
}

void SoundFacade::OnDestroy() {
    InitialisationObject::OnDestroy();
    // A facade that never got to load the levels would overwrite the player's with the defaults.
    if (_saveLevels && _initialised && _mixerProject) SaveLevels();
}

void SoundFacade::startInitialising() {
    if (_currentState == InitialisationState::INITIALISING) return;
    // Set before the work starts, so that a call made from within Initialise returns at once
    // instead of building everything twice.
    _currentState = InitialisationState::INITIALISING;
    Initialise();
    _currentState = InitialisationState::FINISHED;
}

void SoundFacade::Initialise() {
    engine::LogMessage("Initialising Sound Facade");
    // LoadLevels below goes through the static channel functions, which find their settings by way
    // of _instance. Set any later, the saved levels would be ignored.
    _instance = this;
    // HandleCreation looks behaviours up by name and drops a play whose behaviour it cannot find.
    SoundSpawnBehaviourRegistrar::Register();
    _oneShotPool.emplace(_oneShotPoolSize, "OneShot", GetTransform());
    _loopingPool.emplace(_loopingPoolSize, "Looping", GetTransform());
    _asMusic1 = CreateMusicSource("Music1", _mixerGroupMusicTrack1);
    _asMusic2 = CreateMusicSource("Music2", _mixerGroupMusicTrack2);
    FindOrCreateListener();
    if (!_mixerGroupMusicTrack1) engine::LogError("mixerMusicTrack1 has not been set on SoundFacade");
    if (!_mixerGroupMusicTrack2) engine::LogError("mixerMusicTrack2 has not been set on SoundFacade");
    FillLookups();
    for (const SoundFacadeMusicInfo& group : _music) ReportDamagedClips(group.musicGroupName, group.audioClips);
    for (const SoundFacadeSoundEffectInfo& group : _soundEffectGroups) {
        ReportDamagedClips(group.soundGroupName, group.audioClips);
    }
    // Both tracks start silent, to agree with the initial music state of NONE.
    SetDecibels(MIXER_PARAM_VOL_MUSIC1, VOLUME_DB_MIN);
    SetDecibels(MIXER_PARAM_VOL_MUSIC2, VOLUME_DB_MIN);
    if (_saveLevels) LoadLevels();
    // Must stay last: OnFrame and OnLateFrame use the pools on the strength of this flag alone,
    // and OnDestroy saves the levels only if it is set.
    _initialised = true;
}

engine::AudioSource& SoundFacade::CreateMusicSource(std::string name, engine::Ref<engine::AudioMixerGroup> group) {
    auto& source = engine::SceneObject::Create(std::move(name), GetTransform()).AddComponent<engine::AudioSource>();
    source.SetLooping(true);
    source.SetOutput(group);
    return source;
}

void SoundFacade::FindOrCreateListener() {
    // A child that is already named Listener is used as it is. Otherwise one is made, and in both
    // cases the component is ensured.
    const engine::Ref<engine::Transform> child = GetTransform().Find("Listener");
    engine::SceneObject& object = child ? child->Owner() : engine::SceneObject::Create("Listener", GetTransform());
    _listener = Extensions::EnsureComponent<engine::AudioListener>(object);
}

void SoundFacade::FillLookups() {
    // The maps hold copies, so a later change to the lists does not reach them. Where two groups
    // share a name, the later one in the list wins.
    for (const SoundFacadeMusicInfo& group : _music) _musicLookup[group.musicGroupName] = group;
    for (const SoundFacadeSoundEffectInfo& group : _soundEffectGroups) _sfxLookup[group.soundGroupName] = group;
}

void SoundFacade::OnFrame() {
    if (!_initialised) return;
    if (_isMusicFading) UpdateMusicFade();
    if (_isGameSfxFading) UpdateGameSfxFade();
    _oneShotPool->UpdateUsedElements();
    _loopingPool->UpdateUsedElements();
    if (std::exchange(_debugReportPoolStatus, false)) engine::LogMessage(_oneShotPool->ReportPools());
}

void SoundFacade::OnLateFrame() {
    if (!_initialised) return;
    _oneShotPool->PostUpdateUsedElements();
    _loopingPool->PostUpdateUsedElements();
    MoveListener();
}

void SoundFacade::MakeAudioListenerTrackTransform(engine::Ref<engine::Transform> followTarget) {
    _audioListenerFollowTransform = followTarget;
}

/// The target may still move after the late frame, as a camera does.
engine::Routine SoundFacade::FollowListenerTarget() {
    while (true) {
        co_await engine::EndOfFrame();
        MoveListener();
    }
}

// Copies the target's position and rotation instead of reparenting, so the listener stays a child
// of the facade whatever it follows.
void SoundFacade::MoveListener() {
    if (!_audioListenerFollowTransform || !_listener) return;
    _listener->GetTransform().SetPosition(_audioListenerFollowTransform->Position());
    _listener->GetTransform().SetRotation(_audioListenerFollowTransform->Rotation());
}
