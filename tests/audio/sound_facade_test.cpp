/*
 * Drives the sound facade, its source pools and its mixer through whole engine runs, and measures
 * rendered output, mixer gain or handle state. StartSound spawns the facade and waits for it to
 * exist; before that, its static calls have no effect. Sounds are then reached through handles,
 * which go empty once their sound has ended and its source is back in the pool. That return takes
 * a frame, so many tests step the game between stopping a sound and checking it. Volumes and user
 * mutes live in the preferences and outlast a process.
 */
#include "audio/sound/sound_facade.h"

#include "audio/sound/audio_helper.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/core/time.h"
#include "engine/system/files.h"
#include "engine/system/paths.h"
#include "engine/system/preferences.h"
#include "support/sound_measures.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using Channel = SoundFacade::eVolumeChannels;

/// Starts the game's own facade, with some fields changed.
SoundFacade& StartSound(test::TestEngine& game, const std::string& fields = "") {
    // The facade comes into being some time after the spawn, hence the wait. The fields are pasted
    // into the component's overrides and may be empty.
    game.Spawn("{template: templates/boot/sound_facade, components: {SoundFacade: {" + fields + "}}}");
    EXPECT_TRUE(game.RunUntil(SoundFacade::_pExists, 1));
    return *SoundFacade::_pInstance();
}

/// The level of a mixer group with all its ancestors.
float DecibelsOf(const std::string& group) {
    // A gain of 1 gives 0 dB and 0.5 gives -6.02 dB. A gain of 0 would give minus infinity, so the
    // result stops at -80, the value that tests expect for a muted group.
    return std::max(20 * std::log10(LoadAsset<AudioMixerGroup>("sounds/mixer#" + group)->Gain()), -80.0f);
}

bool IsTrackPlaying(const std::string& track) {
    // Needs a running facade, as the tracks Music1 and Music2 are its children.
    return SoundFacade::_pInstance()->GetTransform().Find(track)->GetComponent<AudioSource>()->IsPlaying();
}

TEST(SoundFacade, EveryGroupIsHeardThroughTheMixer) {
    test::TestEngine game;
    SoundFacade& sound = StartSound(game);
    AudioOutput output(AudioOutput::Target::MEMORY);
    // The first 20 ms are rendered and dropped, so the measured 0.3 s start a little after the
    // latest change.
    const auto listen = [&] {
        output.Update(false);
        output.Render(0.02f);
        return test::StereoLevel(output.Render(0.3f)).Total();
    };
    for (const std::string group :
         {"HELICOPTER",         "ZOMBIE_2D",      "ZOMBIE",      "ZOMBIE_DEATH",    "PUNCH",
          "BUTTON_CLICK",       "WHOOSH",         "CHEST_OPEN",  "ASSIGN",          "RESOURCE",
          "RESOURCE_GAIN",      "PICKUP",         "COIN_GAIN",   "COIN_SPEND",      "TILE_UNLOCK",
          "HELPER_EXCITED",     "HELPER_SAVE_ME", "HELPER_DEAD", "ENVIRONMENT_HIT", "EXPLOSION",
          "SAFE_HAVEN_DESTROY", "FOOT_STEP",      "VOICE_AH",    "VOICE_JUMP",      "ROB",
          "RAFT_MOVE"}) {
        SCOPED_TRACE(group);
        // No frame is stepped in this loop, so the handle stays usable across Stop and Play.
        const SoundHandle handle = AudioHelper::PlaySfx(group);
        EXPECT_GT(listen(), 0.01f);
        SoundFacade::UserMuteChannel(Channel::SFX_MASTER, true);
        handle->Stop();
        // Renders with the source stopped, so nothing from before the mute can reach the
        // measurement that follows.
        listen();
        handle->Play();
        EXPECT_LT(listen(), 1e-5f);
        handle->Stop();
        SoundFacade::UserMuteChannel(Channel::SFX_MASTER, false);
        // The pattern matches anywhere in the name, so COIN_GAIN, COIN_SPEND and RESOURCE_GAIN
        // count as well. Sounds that come in bursts have to be shorter than 0.3 s.
        const bool comesInBursts = testing::Value(group, testing::ContainsRegex("COIN|RESOURCE|PICKUP|WHOOSH"));
        EXPECT_TRUE(!comesInBursts || handle->Clip()->Length() < 0.3f);
    }
    sound.PlayMusic("MUSIC", 0, false);
    EXPECT_GT(listen(), 0.03f);
    EXPECT_GE(LoadAsset<AudioClip>("sounds/music#keep_rolling")->Length(), 45);
}

TEST(SoundFacade, CallsBeforeItStartsAndUnknownNamesPlayNothing) {
    test::TestEngine game;
    EXPECT_FALSE(AudioHelper::PlaySfxIncreasePitch("PUNCH"));
    EXPECT_FALSE(AudioHelper::PlayLoopingSfx("HELICOPTER", 0));
    // The level set here is dropped without an error, and reading it back gives 0, which is not
    // the 0.0001 that a running facade reports for silence.
    SoundFacade::SetVolumeLevel(Channel::MASTER, 0.5f);
    EXPECT_EQ(SoundFacade::GetVolumeLevel(Channel::MASTER), 0);

    SoundFacade& sound = StartSound(game);
    EXPECT_FALSE(AudioHelper::PlaySfx("HUM"));
    // An unregistered spawn behaviour gives an empty handle and, unlike an unknown group, no
    // error.
    EXPECT_FALSE(sound.PlayOneShotSFX("PUNCH", 0, {}, "", "Unregistered"));
    sound.PlayMusic("POLKA", 0, false);
    EXPECT_THAT(game.TakeErrors(), ElementsAre("No SFX with Group ID Key: HUM", "No Music with Group ID Key: POLKA"));
}

TEST(SoundFacade, ADamagedClipIsNamedWithTheGroupThatGoesSilent) {
    test::TestEngine game;
    // Writes a shortened copy into the first content folder, where it is found ahead of the intact
    // file. The copies must be in place before StartSound, because the clips are checked and
    // reported while the facade starts.
    const auto damage = [](const std::string& file, std::size_t keptBytes) {
        std::string bytes = files::ReadBytes(*FindContentFile(file));
        bytes.resize(keptBytes);
        const std::filesystem::path copy = paths::ContentFolders().front() / file;
        files::CreateFolder(copy.parent_path());
        files::Write(copy, bytes);
        return copy.string();
    };
    const std::string helicopter = damage("sounds/world/helicopter.wav", 100);
    const std::string punch = damage("sounds/people/punch_2.wav", 100);
    // Twenty bytes end inside the WAV header, which takes at least 44.
    const std::string music = damage("sounds/music/keep_rolling.wav", 20);
    SoundFacade& sound = StartSound(game);
    using testing::StartsWith;
    // Each file gives two errors, one naming the file and one naming the group. PUNCH has several
    // clips, so its message speaks of silence just when the damaged one is picked.
    EXPECT_THAT(game.TakeErrors(),
                testing::UnorderedElementsAre(
                    StartsWith(helicopter + ": "), StartsWith(punch + ": "), StartsWith(music + ": "),
                    "The sound group HELICOPTER goes silent: sounds/world#helicopter cannot be played",
                    "The sound group PUNCH goes silent whenever it picks sounds/people#punch_2, which cannot be played",
                    "The sound group MUSIC goes silent: sounds/music#keep_rolling cannot be played"));

    AudioOutput output(AudioOutput::Target::MEMORY);
    const SoundHandle silent = AudioHelper::PlaySfx("HELICOPTER");
    sound.PlayMusic("MUSIC", 0, false);
    output.Update(false);
    EXPECT_LT(test::StereoLevel(output.Render(0.3f)).Total(), 1e-5f);
    EXPECT_FALSE(silent.IsPlaying());
}

TEST(SoundFacade, AChannelIsSilentWhileTheUserOrAnyRequesterMutesIt) {
    test::TestEngine game;
    StartSound(game);
    // Levels are held between 0.0001 and 1: 0 is stored as 0.0001, which is -80 dB, and 2 ends up
    // at 0 dB.
    SoundFacade::SetVolumeLevel(Channel::SFX_GUI, 0);
    EXPECT_EQ(SoundFacade::GetVolumeLevel(Channel::SFX_GUI), 0.0001f);
    SoundFacade::SetVolumeLevel(Channel::SFX_GUI, 2);
    EXPECT_EQ(DecibelsOf("gui"), 0);
    SoundFacade::SetVolumeLevel(Channel::SFX_GUI, 0.5f);

    // The requesters are told apart by their addresses, so the advert taking back its mute leaves
    // the menu's in force.
    const Object advert, menu;
    SoundFacade::RequestMuteChannel(Channel::SFX_GUI, true, &advert, 5);
    SoundFacade::RequestMuteChannel(Channel::SFX_GUI, true, &menu, 0);
    SoundFacade::RequestMuteChannel(Channel::SFX_GUI, false, &advert, 5);
    EXPECT_EQ(DecibelsOf("gui"), -80);
    EXPECT_EQ(DecibelsOf("game"), 0);
    // The user's mute is set before the menu lets go, so the channel stays silent with no
    // requester left. Once that is lifted too, the volume of 0.5 set earlier returns as -6.02 dB.
    SoundFacade::UserMuteChannel(Channel::SFX_GUI, true);
    SoundFacade::RequestMuteChannel(Channel::SFX_GUI, false, &menu, 0);
    EXPECT_EQ(DecibelsOf("gui"), -80);
    SoundFacade::UserMuteChannel(Channel::SFX_GUI, false);
    EXPECT_NEAR(DecibelsOf("gui"), -6.02f, 0.01f);
}

TEST(SoundFacade, VolumesAndUserMutesLastOverARestart) {
    // Three processes share the stored preferences: the first writes them, the second quits early
    // and the third reads them back. The mute requested for SFX_GUI is not stored, so that group
    // is back at 0 dB.
    test::InNewProcess([] {
        test::TestEngine game;
        StartSound(game);
        SoundFacade::SetVolumeLevel(Channel::MUSIC_MASTER, 0.1f);
        SoundFacade::UserMuteChannel(Channel::SFX_GAME, true);
        SoundFacade::RequestMuteChannel(Channel::SFX_GUI, true, &game, 0);
    });
    test::InNewProcess([] {
        // Quitting during the start must not overwrite the stored values with defaults.
        test::TestEngine quitsBeforeTheJobRuns;
        quitsBeforeTheJobRuns.Spawn("template: templates/boot/sound_facade");
    });
    test::InNewProcess([] {
        test::TestEngine game;
        // Read before the facade starts, so that its start cannot hide a lost value.
        EXPECT_EQ(preferences::GetFloat("sfv_1"), 0.1f);
        EXPECT_EQ(preferences::GetInt("sfm_4"), 1);
        StartSound(game);
        EXPECT_NEAR(DecibelsOf("music"), -20, 0.01f);
        EXPECT_EQ(DecibelsOf("game"), -80);
        EXPECT_EQ(DecibelsOf("gui"), 0);
    });
}

TEST(SoundFacade, MusicCrossFadesOnRealTime) {
    test::TestEngine game;
    SoundFacade& sound = StartSound(game);
    // Game time stands still for the whole test, so any progress of a fade has to come from real
    // time.
    time::SetScale(0);
    sound.PlayMusic("MUSIC", 0, false);
    // The same group is already playing and the last argument is false, so no second track starts.
    sound.PlayMusic("MUSIC", 0, false);
    EXPECT_EQ(DecibelsOf("music1"), 0);
    EXPECT_FALSE(IsTrackPlaying("Music2"));

    // With true, the same group fades over to the other track. Four steps of 0.25 s are half of
    // the two seconds, where both tracks stand at -10.72 dB, a gain of about 0.29 and lower than a
    // straight line's 0.5. Five more steps pass the end.
    sound.PlayMusic("MUSIC", 2, true);
    game.Step(4, 0.25f);
    EXPECT_TRUE(IsTrackPlaying("Music1") && IsTrackPlaying("Music2"));
    EXPECT_NEAR(DecibelsOf("music1"), -10.72f, 0.02f);
    EXPECT_NEAR(DecibelsOf("music2"), -10.72f, 0.02f);
    game.Step(5, 0.25f);
    EXPECT_FALSE(IsTrackPlaying("Music1"));
    EXPECT_EQ(DecibelsOf("music2"), 0);

    sound.FadeMusicOut(1);
    // A request for the group that is fading out does not rescue it, and both tracks still stop.
    // Once they have, the same request starts the music again.
    sound.PlayMusic("MUSIC", 0, false);
    game.Run(1.1f);
    EXPECT_FALSE(IsTrackPlaying("Music1") || IsTrackPlaying("Music2"));
    sound.PlayMusic("MUSIC", 0, false);
    EXPECT_TRUE(IsTrackPlaying("Music1"));
}

TEST(SoundFacade, ASceneChangeKeepsTheMusicAndEndsTheEffectsFadeOnRequest) {
    test::WriteContent("scenes/Yard", "objects: []");
    test::TestEngine game;
    SoundFacade& sound = StartSound(game);
    sound.PlayMusic("MUSIC", 0, false);
    SoundFacade::SetVolumeLevel(Channel::SFX_GAME, 0.5f);
    // The second argument ties the fade to the scene: true ends it when the scene changes, false
    // keeps the group at -80 dB in the next one.
    sound.FadeGameSFXOut(1, true);
    game.Step(2, 0.25f);
    EXPECT_NEAR(DecibelsOf("game"), -15.93f, 0.02f);
    LoadScene("Yard");
    game.Run(1);
    EXPECT_EQ(DecibelsOf("game"), 0);
    EXPECT_TRUE(IsTrackPlaying("Music1"));

    sound.FadeGameSFXOut(0, false);
    LoadScene("Yard");
    EXPECT_EQ(DecibelsOf("game"), -80);
}

TEST(SoundFacade, TheListenerAndFollowingSoundsKeepUpWithTheirTargets) {
    test::TestEngine game;
    // Spawned before the facade exists, so the wish to be followed has to wait until there is a
    // listener.
    Transform& player = game.Spawn("components: {MakeAudioListenerFollowThisOnCreate: }").GetTransform();
    SoundFacade& sound = StartSound(game);
    const SoundHandle rotor = AudioHelper::PlayLoopingSfxFollowTarget("HELICOPTER", player, 0);
    // A quarter turn about the up axis points forward to the right, which shows that rotation is
    // followed as well as position.
    player.SetLocalPose({1, 2, 3}, AngleAxis(90, UP), Vec3(1));
    game.Step();
    const Transform& ears = FindInScene<AudioListener>()->GetTransform();
    EXPECT_THAT(ears.Position(), test::Near({1, 2, 3}));
    EXPECT_THAT(ears.Forward(), test::Near(RIGHT));
    EXPECT_THAT(rotor->GetTransform().Position(), test::Near({1, 2, 3}));
    sound.StopAllLoopingAudioByTrackedTransform(player);
    EXPECT_FALSE(rotor.IsPlaying());
}

TEST(SoundPool, AFullPoolHijacksTheEarliestOfTheLowestPriorityBelowTheRequest) {
    test::TestEngine game;
    SoundFacade& sound = StartSound(game, "oneShotPoolSize: 3, loopingPoolSize: 0");
    int completions = 0;
    // Three sounds fill the pool from its highest index down: punch takes 2, coin 1 and pickup 0.
    const SoundHandle punch = AudioHelper::PlaySfx("PUNCH");
    const SoundHandle coin = sound.PlayOneShotSFX("COIN_GAIN", 0, [&](const auto&) { ++completions; });
    const SoundHandle pickup = AudioHelper::PlaySfx("PICKUP");
    EXPECT_EQ(punch->Name(), "OneShotSFXPool2");

    // Nothing playing ranks below WHOOSH, so it is refused without an error. EXPLOSION outranks
    // them and takes the source of coin, which started before pickup; punch started earlier still
    // but ranks higher.
    EXPECT_FALSE(AudioHelper::PlaySfx("WHOOSH"));
    EXPECT_EQ(AudioHelper::PlaySfx("EXPLOSION")->Name(), "OneShotSFXPool1");
    EXPECT_TRUE(punch && !coin && pickup);
    // The hijacked coin's completion action must not run, not even after its sound would have
    // ended.
    game.Run(3);
    EXPECT_EQ(completions, 0);

    // An empty looping pool has nothing to hijack and reports an error.
    EXPECT_FALSE(AudioHelper::PlayLoopingSfx("HELICOPTER", 0));
    EXPECT_THAT(game.TakeErrors(), ElementsAre("No free elements!"));
}

TEST(SoundPool, AKeptHandleNeverReachesTheNextSoundOnItsSource) {
    test::TestEngine game;
    StartSound(game);
    const SoundHandle rotor = AudioHelper::PlayLoopingSfx("HELICOPTER", 0);
    const Ref<AudioSource> source = rotor.Source();
    AudioHelper::StopLoopingSfxByAudioSource(rotor);
    game.Step();
    const SoundHandle horde = AudioHelper::PlayLoopingSfx("ZOMBIE_2D", 0);
    // The rest proves something only if the source was really reused, so this stops the test
    // otherwise.
    ASSERT_EQ(horde.Source(), source);

    EXPECT_FALSE(rotor || rotor.IsPlaying());
    // Stopping through the old handle must not reach the new sound.
    AudioHelper::StopLoopingSfxByAudioSource(rotor);
    EXPECT_TRUE(horde.IsPlaying());
}

TEST(SoundPool, NeighboursThatEndTogetherReturnAFrameApart) {
    test::TestEngine game;
    SoundFacade& sound = StartSound(game);
    std::vector<std::string> ended;
    const auto note = [&](const SoundFacadeSoundEffectInfo& group) { ended.push_back(group.soundGroupName); };
    sound.PlayLoopingSFX("HELICOPTER", 0, note);
    sound.PlayLoopingSFX("ZOMBIE_2D", 0, note);
    // Both end in the same frame, yet their actions run one per frame in the order they started,
    // and none runs inside this call.
    sound.StopAllLoopingAudio();
    EXPECT_THAT(ended, ElementsAre());
    game.Step();
    EXPECT_THAT(ended, ElementsAre("HELICOPTER"));
    game.Step();
    EXPECT_THAT(ended, ElementsAre("HELICOPTER", "ZOMBIE_2D"));
}

TEST(SoundPool, ACompletionActionMayRetriggerItsOwnGroup) {
    test::TestEngine game;
    SoundHandle again;
    // The action runs while the pool is dealing with the ended sound, so it changes the pool from
    // within. The new sound must start, play out and empty its handle.
    StartSound(game).PlayOneShotSFX("PUNCH", 0, [&](const auto&) { again = AudioHelper::PlaySfxRetrigger("PUNCH"); });
    ASSERT_TRUE(game.RunUntil([&] { return again.IsPlaying(); }, 1));
    EXPECT_TRUE(game.RunUntil([&] { return !again; }, 1));
}

TEST(SoundPool, OnlyAStopByGroupCancelsADelayedStart) {
    test::TestEngine game;
    StartSound(game);
    // Both loops are still waiting when they are stopped at one second. Stopping by source leaves
    // the horde's delay running and it starts after two seconds, while stopping by group empties
    // the rotor's handle. The pitch set during the wait is back at 1 once the sound starts.
    const SoundHandle horde = AudioHelper::PlayLoopingSfx("ZOMBIE_2D", 2);
    const SoundHandle rotor = AudioHelper::PlayLoopingSfx("HELICOPTER", 2);
    horde->SetPitch(1.1f);
    game.Run(1);
    AudioHelper::StopLoopingSfxByAudioSource(horde);
    AudioHelper::StopLoopingSfx("HELICOPTER");
    game.Step();
    EXPECT_FALSE(rotor || horde.IsPlaying());
    game.Run(1.1f);
    EXPECT_TRUE(horde.IsPlaying());
    EXPECT_EQ(horde->Pitch(), 1);
}

TEST(SoundPool, SpawnBehavioursChangeTheSoundThatIsPlaying) {
    test::TestEngine game;
    SoundFacade& sound = StartSound(game);
    // Nothing is playing yet, so this starts a sound. The two calls after it return the same
    // handle and add 0.1 to its pitch each, giving 1.2; the time of 0.25 shows that it was not
    // restarted.
    const SoundHandle groan = AudioHelper::PlaySfxAtPositionIncreasePitch("ZOMBIE", {});
    game.Step(1, 0.25f);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(AudioHelper::PlaySfxAtPositionIncreasePitch("ZOMBIE", {}), groan);
    groan->SetVolume(0.5f);
    sound.PlayOneShotSFX("ZOMBIE", 0, {}, "", "SoundSpawnBehaviourIncreaseExistingVolume");
    EXPECT_FLOAT_EQ(groan->Pitch(), 1.2f);
    EXPECT_FLOAT_EQ(groan->Volume(), 0.6f);
    EXPECT_FLOAT_EQ(groan->Time(), 0.25f);

    // A retrigger keeps the source but goes back to the start at normal pitch.
    EXPECT_EQ(AudioHelper::PlaySfxRetrigger("ZOMBIE"), groan);
    EXPECT_EQ(groan->Pitch(), 1);
    EXPECT_EQ(groan->Time(), 0);
}

TEST(SoundPool, ThePitchRampClimbsUntilASecondPasses) {
    test::TestEngine game;
    StartSound(game);
    // Each call within a second of the last adds 0.01; the pause of 1.05 s below resets the ramp.
    for (const float expected : {1.0f, 1.01f, 1.02f}) {
        game.Run(0.2f);
        EXPECT_FLOAT_EQ(AudioHelper::PlaySfxIncreasePitch("COIN_SPEND")->Pitch(), expected);
    }
    game.Run(1.05f);
    EXPECT_EQ(AudioHelper::PlaySfxIncreasePitch("COIN_SPEND")->Pitch(), 1);
}

TEST(SoundPool, QueriesFindOneShotsBeforeLoops) {
    test::TestEngine game;
    SoundFacade& sound = StartSound(game);
    const SoundHandle loop = sound.PlayLoopingSFX("HELICOPTER", 0, {}, "sky");
    const SoundHandle once = sound.PlayOneShotSFX("HELICOPTER", 0, {}, "sky");
    // Starts with an unrelated sound in the list, to show that the query replaces the contents and
    // does not add to them. The loop started first but is still listed second.
    std::vector<SoundHandle> found{AudioHelper::PlaySfx("PUNCH")};
    EXPECT_EQ(sound.GetPlayingAudioSourceByTag("sky"), once);
    EXPECT_FALSE(sound.GetPlayingAudioSourceByClipName("none"));
    sound.GetAllPlayingAudioSourcesByTag("sky", found);
    EXPECT_THAT(found, ElementsAre(once, loop));
    sound.GetAllPlayingAudioSourcesByClipName("sounds/world#helicopter", found);
    EXPECT_THAT(found, ElementsAre(once, loop));
    sound.StopAllLoopingAudioByTag("sky");
    EXPECT_TRUE(once.IsPlaying() && !loop.IsPlaying());
}

TEST(SoundPool, ReportsFreeThenUsedElements) {
    test::TestEngine game;
    SoundFacadePool pool(3, "A", SceneObject::Create("Pool").GetTransform());
    // Elements are handed out from the highest index, so first is 2 and the next is 1. Returning
    // first twice must list it once.
    const auto first = pool.GetFreeElement(0);
    pool.GetFreeElement(0);
    pool.ReturnToPool(*first);
    pool.ReturnToPool(*first);
    EXPECT_EQ(pool.ReportPools(), "Unused Elements\nASFXPool0\nASFXPool2\n\n\nUsed Elements\nASFXPool1\n");
}

}  // namespace
