#pragma once

#include <array>
#include <map>
#include <optional>

#include "audio/sound/sound_facade_pool.h"
#include "audio/sound/sound_spawn_behaviour.h"
#include "engine/scene/transform.h"
#include "framework/boolean_state_requests.h"
#include "framework/startup/initialisation_object.h"

namespace engine {
class AudioMixer;
}

/// The one way in to sound: volume channels, two cross-faded music tracks, pools of effects, and the listener.
/// A start-up job that lives for the whole run. Game code plays effects through AudioHelper.
class SoundFacade : public InitialisationObject {
public:
    enum class eVolumeChannels { MASTER, MUSIC_MASTER, SFX_MASTER, SFX_GUI, SFX_GAME, NUM_CHANNELS };
    /// Which track is live. With NONE, both are silent or fading out.
    enum class eMusicState { NONE, TRACK1, TRACK2 };

    static constexpr float VOLUME_DB_MIN = -80;
    static constexpr float VOLUME_DB_MAX = 0;
    static constexpr float VOLUME_SCALAR_MIN = 0.0001f;
    static constexpr float VOLUME_SCALAR_MAX = 1;
    static constexpr std::string_view MIXER_PARAM_VOL_MUSIC1 = "Music1Volume";
    static constexpr std::string_view MIXER_PARAM_VOL_MUSIC2 = "Music2Volume";
    static constexpr std::string_view MIXER_PARAM_VOL_MUSIC_MASTER = "MusicMasterVolume";
    static constexpr std::string_view MIXER_PARAM_VOL_SFX_MASTER = "SFXMaster";
    static constexpr std::string_view MIXER_PARAM_VOL_SFX_GAME = "SFXGameVolume";
    static constexpr std::string_view MIXER_PARAM_VOL_SFX_GUI = "SFXGUIVolume";
    static constexpr std::string_view MIXER_PARAM_VOL_MASTER = "MasterVolume";
    static constexpr std::string_view PREFS_KEY_PREFIX_MUTE = "sfm_";
    static constexpr std::string_view PREFS_KEY_PREFIX_VOLUME = "sfv_";

    /// None until the facade's job has run.
    static engine::Ref<SoundFacade> _pInstance() { return _instance; }
    static bool _pExists() { return static_cast<bool>(_instance); }
    /// The clock of fades and delays, which ignores the time scale.
    static double _pRealTime();

    static engine::Ref<engine::Transform> _pAudioListenerFollowTransform() { return _audioListenerFollowTransform; }
    /// Works before the facade exists. With none, the listener stays where it is.
    static void MakeAudioListenerTrackTransform(engine::Ref<engine::Transform> followTarget);

    // Channels. Without a facade or a mixer these do nothing, and read as 0 and false.
    static void SetVolumeLevel(eVolumeChannels channel, float volume);
    static float GetVolumeLevel(eVolumeChannels channel);
    /// The channel is silent for as long as any requester asks for it.
    static void RequestMuteChannel(eVolumeChannels channel, bool mute, BooleanStateRequests::Source requester,
                                   int priority);
    static void UserMuteChannel(eVolumeChannels channel, bool mute);
    static bool IsChannelMutedByUser(eVolumeChannels channel);
    /// The channel's mixer parameter.
    static std::string_view GetMizerGroupNameFromChannelType(eVolumeChannels type);
    /// In decibels.
    static float ConvertLinearScalarToLogarithmicValue(float scalar);

    void startInitialising() override;

    // Music and fades. A time of 0 acts at once.
    /// Without `allowRetrigger`, asking for the current group changes nothing, even while it is fading out.
    void PlayMusic(std::string_view soundGroupID, float crossFadeTime, bool allowRetrigger);
    void FadeMusicOut(float fadeTime);
    void FadeGameSFXOut(float fadeTime, bool resetFadeOnActiveSceneChange);
    /// Returns the game's effects to 0 dB, whatever their channel's volume.
    void ResetGameSFXFade();

    // Effects: at the origin, at a place, or following a transform. An empty handle means that nothing will play.
    SoundHandle PlayOneShotSFX(std::string_view soundGroupID, float delay = 0,
                               SoundCompletedAction onCompletedAction = {}, std::string tagName = {},
                               std::string_view spawnBehaviour = SoundSpawnBehaviourBase::NAME);
    SoundHandle PlayOneShotSFX(std::string_view soundGroupID, engine::Vec3 location, float delay = 0,
                               SoundCompletedAction onCompletedAction = {}, std::string tagName = {},
                               std::string_view spawnBehaviour = SoundSpawnBehaviourBase::NAME);
    SoundHandle PlayOneShotSFX(std::string_view soundGroupID, engine::Ref<engine::Transform> followTarget,
                               float delay = 0, SoundCompletedAction onCompletedAction = {}, std::string tagName = {},
                               std::string_view spawnBehaviour = SoundSpawnBehaviourBase::NAME);
    SoundHandle PlayLoopingSFX(std::string_view soundGroupID, float delay = 0,
                               SoundCompletedAction onCompletedAction = {}, std::string tagName = {},
                               std::string_view spawnBehaviour = SoundSpawnBehaviourBase::NAME);
    SoundHandle PlayLoopingSFX(std::string_view soundGroupID, engine::Vec3 location, float delay = 0,
                               SoundCompletedAction onCompletedAction = {}, std::string tagName = {},
                               std::string_view spawnBehaviour = SoundSpawnBehaviourBase::NAME);
    SoundHandle PlayLoopingSFX(std::string_view soundGroupID, engine::Ref<engine::Transform> followTarget,
                               float delay = 0, SoundCompletedAction onCompletedAction = {}, std::string tagName = {},
                               std::string_view spawnBehaviour = SoundSpawnBehaviourBase::NAME);

    void StopAllLoopingAudio();
    void StopAllLoopingAudioByGroupName(std::string_view soundGroupID);
    void StopAllLoopingAudioByClipName(std::string_view clipName);
    void StopAllLoopingAudioByTag(std::string_view tagName);
    void StopAllLoopingAudioByTrackedTransform(engine::Ref<engine::Transform> followTarget);
    /// Stops any source, pooled or not. Unlike the others it does not cancel a delayed start.
    void StopLoopingAudioByAudioSource(engine::Ref<engine::AudioSource> source);

    // One-shots come before loops. The lists are cleared first.
    SoundHandle GetPlayingAudioSourceByTag(std::string_view tagName) const;
    SoundHandle GetPlayingAudioSourceByClipName(std::string_view clipName) const;
    void GetAllPlayingAudioSourcesByTag(std::string_view tagName, std::vector<SoundHandle>& sources) const;
    void GetAllPlayingAudioSourcesByClipName(std::string_view clipName, std::vector<SoundHandle>& sources) const;

private:
    static constexpr int CHANNEL_COUNT = static_cast<int>(eVolumeChannels::NUM_CHANNELS);

    /// The settings of one channel.
    struct MixerGroupVolume {
        MixerGroupVolume();
        MixerGroupVolume(const MixerGroupVolume&) = delete;

        bool _pMute() const { return _requestedMute || _userMute; }

        bool _userMute = false;
        float _volume = 1;
        bool _requestedMute = false;
        BooleanStateRequests _muteRequests;
    };

    /// What a play call asks for.
    struct Request {
        std::string_view soundGroupID;
        engine::Ref<engine::Transform> followTarget;
        float delay;
        SoundCompletedAction onCompletedAction;
        std::string tagName;
        std::string_view spawnBehaviour;
        engine::Vec3 location;
    };

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnLateFrame() override;

    void Initialise();
    engine::AudioSource& CreateMusicSource(std::string name, engine::Ref<engine::AudioMixerGroup> group);
    void FindOrCreateListener();
    void FillLookups();
    engine::Routine FollowListenerTarget();
    void MoveListener();

    static MixerGroupVolume* FindChannel(eVolumeChannels channel);
    void ApplyChannelVolume(eVolumeChannels channel);
    void LoadLevels();
    void SaveLevels() const;
    void SetDecibels(std::string_view parameter, float decibels);
    float Decibels(std::string_view parameter) const;

    engine::AudioSource& SourceOf(eMusicState track) const;
    void BeginMusicFade(float seconds);
    void UpdateMusicFade();
    /// Gives the live track its full level, and silences and stops any other.
    void SettleMusic();
    void UpdateGameSfxFade();

    const SoundFacadeSoundEffectInfo* FindEffect(std::string_view soundGroupID) const;
    SoundHandle HandleOneShotCreation(Request request);
    SoundHandle HandleLoopingCreation(Request request);
    SoundHandle HandleCreation(Request request, bool isLoop);
    void OnOneShotSFXCompleted(SoundFacadePooledElement& element) { _oneShotPool->ReturnToPool(element); }
    void OnLoopingSFXCompleted(SoundFacadePooledElement& element) { _loopingPool->ReturnToPool(element); }

    static inline engine::Ref<SoundFacade> _instance;
    static inline engine::Ref<engine::Transform> _audioListenerFollowTransform;

    /// Whether the channels' volumes and user mutes are kept from one run to the next.
    bool _saveLevels = false;
    engine::Ref<engine::AudioMixer> _mixerProject;
    engine::Ref<engine::AudioMixerGroup> _mixerGroupMusicTrack1;
    engine::Ref<engine::AudioMixerGroup> _mixerGroupMusicTrack2;
    int _oneShotPoolSize = 32;
    int _loopingPoolSize = 16;
    std::vector<SoundFacadeMusicInfo> _music;
    std::vector<SoundFacadeSoundEffectInfo> _soundEffectGroups;
    /// Set it to have the one-shot pool's report logged once.
    bool _debugReportPoolStatus = false;

    bool _initialised = false;
    std::map<std::string, SoundFacadeMusicInfo, std::less<>> _musicLookup;
    std::map<std::string, SoundFacadeSoundEffectInfo, std::less<>> _sfxLookup;
    std::array<MixerGroupVolume, CHANNEL_COUNT> _volumes;
    std::optional<SoundFacadePool> _oneShotPool;
    std::optional<SoundFacadePool> _loopingPool;
    engine::Ref<engine::AudioListener> _listener;

    eMusicState _currentMusicState = eMusicState::NONE;
    const SoundFacadeMusicInfo* _currentMusicGroup = nullptr;
    engine::Ref<engine::AudioSource> _asMusic1;
    engine::Ref<engine::AudioSource> _asMusic2;
    bool _isMusicFading = false;
    double _musicFadeStartTime = 0;
    float _musicFadeDuration = 0;
    float _music1FadeStartDB = 0;
    float _music2FadeStartDB = 0;

    bool _isGameSfxFading = false;
    double _gameSfxFadeStartTime = 0;
    float _gameSfxFadeDuration = 0;
    float _gameSfxFadeStartDB = 0;

    BOOST_DESCRIBE_CLASS(SoundFacade, (InitialisationObject), (), (),
                         (_saveLevels, _mixerProject, _mixerGroupMusicTrack1, _mixerGroupMusicTrack2, _oneShotPoolSize,
                          _loopingPoolSize, _music, _soundEffectGroups, _debugReportPoolStatus))
};

/// Makes the listener follow this object from its creation on.
class MakeAudioListenerFollowThisOnCreate : public engine::Component {
    void OnCreate() override { SoundFacade::MakeAudioListenerTrackTransform(GetTransform()); }

    BOOST_DESCRIBE_CLASS(MakeAudioListenerFollowThisOnCreate, (engine::Component), (), (), ())
};
