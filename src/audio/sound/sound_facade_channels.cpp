/*
 * Keeps the volume and the mutes of each channel and turns them into decibels for the mixer. The
 * static setters find the channel with FindChannel, change its settings and then call
 * ApplyChannelVolume, where volume, user mute and requested mute come together. LoadLevels sends
 * saved values through those same setters, while SaveLevels reads the settings directly. A mute
 * never alters the stored volume, so lifting it brings the old level back.
 */
#include <fmt/format.h>

#include "audio/sound/sound_facade.h"
#include "engine/audio/audio_mixer.h"
#include "engine/system/preferences.h"

namespace {

// The channel's number is part of the key: the volume of SFX_GUI is kept under "sfv_3". Reordering
// eVolumeChannels would therefore give saved levels to the wrong channels.
std::string Key(std::string_view prefix, int channel) {
    return fmt::format("{}{}", prefix, channel);
}

}  // namespace

// Both callbacks capture this, so the settings must stay at the address where they were built.
// That is why the type cannot be copied.
SoundFacade::MixerGroupVolume::MixerGroupVolume()
    : _muteRequests([this](bool mute) { _requestedMute = mute; }, [this] { return _requestedMute; }, false,
                    BooleanStateRequests::ERequestField::SOURCE) {}

// Gives null without a facade, without a mixer, or for a value outside the channels, NUM_CHANNELS
// included. Callers take null to mean that there is nothing to do.
SoundFacade::MixerGroupVolume* SoundFacade::FindChannel(eVolumeChannels channel) {
    const int index = static_cast<int>(channel);
    if (!_instance || !_instance->_mixerProject || index < 0 || index >= CHANNEL_COUNT) return nullptr;
    return &_instance->_volumes[index];
}

void SoundFacade::SetVolumeLevel(eVolumeChannels channel, float volume) {
    MixerGroupVolume* settings = FindChannel(channel);
    if (!settings) return;
    // The lower bound is above 0 because the logarithm of 0 is minus infinity. 0.0001 comes out as
    // -80 dB, which equals VOLUME_DB_MIN. A volume set to 0 therefore reads back as 0.0001.
    settings->_volume = engine::Clamp(volume, VOLUME_SCALAR_MIN, VOLUME_SCALAR_MAX);
    _instance->ApplyChannelVolume(channel);
}

float SoundFacade::GetVolumeLevel(eVolumeChannels channel) {
    const MixerGroupVolume* settings = FindChannel(channel);
    return settings ? settings->_volume : 0;
}

void SoundFacade::RequestMuteChannel(eVolumeChannels channel, bool mute, BooleanStateRequests::Source requester,
                                     int priority) {
    MixerGroupVolume* settings = FindChannel(channel);
    if (!settings) return;
    // The outcome reaches _requestedMute through the callbacks given in the constructor, so the
    // volume is applied only after this.
    settings->_muteRequests.RequestState(mute, requester, priority, true);
    _instance->ApplyChannelVolume(channel);
}

void SoundFacade::UserMuteChannel(eVolumeChannels channel, bool mute) {
    MixerGroupVolume* settings = FindChannel(channel);
    if (!settings) return;
    // Kept apart from the requested mute, so that the end of a request does not undo the player's
    // own choice. The channel sounds again only when both are off.
    settings->_userMute = mute;
    _instance->ApplyChannelVolume(channel);
}

bool SoundFacade::IsChannelMutedByUser(eVolumeChannels channel) {
    const MixerGroupVolume* settings = FindChannel(channel);
    return settings && settings->_userMute;
}

std::string_view SoundFacade::GetMizerGroupNameFromChannelType(eVolumeChannels type) {
    switch (type) {
        case eVolumeChannels::MASTER: return MIXER_PARAM_VOL_MASTER;
        case eVolumeChannels::MUSIC_MASTER: return MIXER_PARAM_VOL_MUSIC_MASTER;
        case eVolumeChannels::SFX_MASTER: return MIXER_PARAM_VOL_SFX_MASTER;
        case eVolumeChannels::SFX_GUI: return MIXER_PARAM_VOL_SFX_GUI;
        case eVolumeChannels::SFX_GAME: return MIXER_PARAM_VOL_SFX_GAME;
        default: return "";
    }
}

float SoundFacade::ConvertLinearScalarToLogarithmicValue(float scalar) {
    // 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. The scalar must be above 0.
    return 20 * std::log10(scalar);
}

// Does not check the channel: its callers have already had it accepted by FindChannel.
void SoundFacade::ApplyChannelVolume(eVolumeChannels channel) {
    const MixerGroupVolume& settings = _volumes[static_cast<int>(channel)];
    SetDecibels(GetMizerGroupNameFromChannelType(channel),
                settings._pMute() ? VOLUME_DB_MIN : ConvertLinearScalarToLogarithmicValue(settings._volume));
}

void SoundFacade::LoadLevels() {
    namespace preferences = engine::preferences;
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        const auto channel = static_cast<eVolumeChannels>(i);
        const std::string muteKey = Key(PREFS_KEY_PREFIX_MUTE, i);
        const std::string volumeKey = Key(PREFS_KEY_PREFIX_VOLUME, i);
        // A channel with no saved value keeps its default, and nothing is sent to the mixer for
        // it.
        if (preferences::HasKey(muteKey)) UserMuteChannel(channel, preferences::GetInt(muteKey) > 0);
        if (preferences::HasKey(volumeKey)) SetVolumeLevel(channel, preferences::GetFloat(volumeKey));
    }
}

// Only the user's mute is saved. Requested mutes belong to their requesters and end with the run.
void SoundFacade::SaveLevels() const {
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        engine::preferences::SetFloat(Key(PREFS_KEY_PREFIX_VOLUME, i), _volumes[i]._volume);
        engine::preferences::SetInt(Key(PREFS_KEY_PREFIX_MUTE, i), _volumes[i]._userMute ? 1 : 0);
    }
}

void SoundFacade::SetDecibels(std::string_view parameter, float decibels) {
    if (_mixerProject) _mixerProject->SetDecibels(parameter, decibels);
}

float SoundFacade::Decibels(std::string_view parameter) const {
    // Reads as 0 dB, full level, when there is no mixer or it has no value for the parameter.
    return _mixerProject ? _mixerProject->Decibels(parameter).value_or(VOLUME_DB_MAX) : VOLUME_DB_MAX;
}
