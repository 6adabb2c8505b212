/*
 * Tests when sounds play, how loud they are on each side, and how the sound device opens and
 * closes. The plain fixture drives sources by stepping the game and reads their state, with no
 * output needed. The loopback fixture adds an output that renders to memory, so levels and pitch
 * can be measured from samples. The device tests point the sound library at a local server that
 * does not answer, and run in child processes because they end by quitting.
 */
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <thread>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/render/display/display.h"
#include "support/sound_measures.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using test::StereoLevel;

constexpr int RATE = AudioOutput::MEMORY_SAMPLE_RATE;

class Audio : public testing::Test {
protected:
    Audio() { MakeTone(tone, 1); }

    /// One second of 441 Hz.
    static void MakeTone(AudioClip& clip, int channels) {
        // Samples are interleaved: each step adds one equal value for each channel. A cycle takes
        // 100 steps, with its peak of 12000 at step 25, and RATE steps make one second.
        std::vector<std::int16_t> samples;
        for (int i = 0; i < RATE; ++i)
            samples.insert(samples.end(), channels, 12000 * std::sin(2 * PI * (i % 100) / 100));
        clip.SetSamples(std::move(samples), channels, RATE);
    }

    AudioSource& AddSource(Vec3 position = {}) {
        auto& source = SceneObject::Create("Source").AddComponent<AudioSource>();
        source.GetTransform().SetPosition(position);
        source.SetClip(tone);
        return source;
    }

    test::TestEngine game;
    AudioClip tone;
};

class AudioLoopback : public Audio {
protected:
    /// The level once any change has settled.
    StereoLevel Listen() {
        // Update brings the output up to date with the sources, so it must come before rendering.
        // The first 0.05 s is thrown away and the next 0.1 s measured; each call therefore uses up
        // 0.15 s of sound.
        output.Update(game->IsSuspended());
        output.Render(0.05f);
        return StereoLevel(output.Render(0.1f));
    }

    AudioOutput output{AudioOutput::Target::MEMORY};
};

TEST_F(Audio, PlaysForItsLengthOverItsPitchInRealTime) {
    time::SetScale(0);
    AudioSource& source = AddSource();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // With the time scale at 0 the sound must still advance: 0.5 s, then 0.24 s at pitch 2, makes
    // 0.98 s. Another 0.02 s reaches 1.02 s, past the end of the one-second tone.
    game.Step(1, 0.5f);
    source.SetPitch(2);
    game.Step(1, 0.24f);
    EXPECT_NEAR(source.Time(), 0.98f, 1e-4f);
    game.Step(1, 0.02f);
    EXPECT_FALSE(source.IsPlaying());

    source.SetPitch(0.1f);
    source.SetLooping(true);
    EXPECT_FALSE(source.IsPlaying()) << "a sound that is over stays over";
}

TEST_F(Audio, PlayRestartsLoopsWrapAndDeactivationStops) {
    AudioSource& source = AddSource();
    source.SetLooping(true);
    source.Play();
    // Nine steps of 0.25 s make 2.25 s, which is two whole loops and 0.25 s of the third.
    game.Step(9, 0.25f);
    EXPECT_NEAR(source.Time(), 0.25f, 1e-4f);
    source.Play();
    EXPECT_EQ(source.Time(), 0);

    source.Owner().SetActive(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.Owner().SetActive(true);
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Audio, RunsTheSameWithNoSoundDevice) {
    // OpenAL Soft reads this for the backends it may use. The name matches none, so no device
    // opens; it must be set before the output is made.
    setenv("ALSOFT_DRIVERS", "none-such", 1);
    AudioOutput output;
    while (output.IsOpening()) output.Update(false);
    EXPECT_FALSE(output.IsOpen());
    EXPECT_EQ(game.TakeWarnings().size(), 1u);

    AudioSource& source = AddSource();
    source.Play();
    output.Update(false);
    EXPECT_TRUE(source.IsPlaying());
    // Longer than the one-second tone: the sound has to end by the game's clock, with no device to
    // play it.
    game.Run(1.1f);
    output.Update(false);
    EXPECT_FALSE(source.IsPlaying());
}

/// A sound server that takes every connection and never answers; it ends with the process.
std::string StartSilentSoundServer() {
    const std::string path = (test::DataFolder() / "sound-server").string();
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    // The address was filled with zeros and the copy stops one byte short of its end, so the path
    // stays terminated. A longer path would be cut off.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(bind(server, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(server, SOMAXCONN), 0);
    std::thread([server] {
        while (true) accept(server, nullptr, nullptr);
    }).detach();
    return path;
}

/// Asks the process to quit, as a terminal's `kill` does, once a frame has run.
class QuitAtTheFirstFrame : public Component {
public:
    static inline std::chrono::steady_clock::time_point asked;

private:
    void OnFrame() override {
        // exchange returns the old value, so the first frame alone gets past this line and later
        // ones cannot move the time or raise a second signal.
        if (std::exchange(_hasAsked, true)) return;
        asked = std::chrono::steady_clock::now();
        std::raise(SIGTERM);
    }

    bool _hasAsked = false;

    BOOST_DESCRIBE_CLASS(QuitAtTheFirstFrame, (Component), (), (), ())
};
ENGINE_REGISTER(QuitAtTheFirstFrame);

TEST(SoundDevice, AServerThatNeverAnswersHoldsUpNeitherTheFramesNorAQuit) {
    test::InNewProcess([] {
        // Opening the device used to wait half a minute for the server, the frames and the quit with it.
        alarm(20);
        // These choose the PulseAudio backend and send it to the silent socket. They have to be
        // set before anything opens a device.
        setenv("ALSOFT_DRIVERS", "pulse", 1);
        setenv("PULSE_SERVER", ("unix:" + StartSilentSoundServer()).c_str(), 1);
        Display display;
        test::TestEngine game;
        game.Spawn("components: {QuitAtTheFirstFrame: }");
        display.Run(*game);
        ASSERT_NE(QuitAtTheFirstFrame::asked, std::chrono::steady_clock::time_point()) << "no frame ran";
        // Far short of the server's half minute, on a loaded machine too.
        constexpr auto QUIT_LIMIT = std::chrono::seconds(5);
        EXPECT_LT(std::chrono::steady_clock::now() - QuitAtTheFirstFrame::asked, QUIT_LIMIT) << "the quit waited";
    });
}

/// The threads of this process.
std::size_t ThreadCount() {
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return static_cast<std::size_t>(std::distance(begin(tasks), end(tasks)));
}

/// Set before the output is made, so that the check runs after whatever it leaves to run as the process ends, and just
/// before the libraries are taken down.
std::size_t threadsBeforeTheOutput = 0;
// Different from EXIT_SUCCESS and EXIT_FAILURE, so the parent can tell from the status which check
// failed.
constexpr int EXIT_LEFT_INSIDE = 3;
constexpr int EXIT_HELD = 4;

TEST(SoundDevice, AQuitWhileTheDeviceStillOpensIsNotHeldAndLeavesNoThreadInTheLibraryAsTheProcessEnds) {
    // Text still in the buffers would be copied by fork and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(20);
        setenv("ALSOFT_DRIVERS", "pulse", 1);
        setenv("PULSE_SERVER", ("unix:" + StartSilentSoundServer()).c_str(), 1);
        // Counted once the server's own thread is running, so that thread is not taken for one the
        // output left behind.
        threadsBeforeTheOutput = ThreadCount();
        // Exit handlers run in the reverse of the order they were registered, so this one follows
        // any the output adds. The lambda must convert to a plain function and cannot capture,
        // which is why the count is a global.
        std::atexit([] {
            if (ThreadCount() > threadsBeforeTheOutput) _exit(EXIT_LEFT_INSIDE);
        });
        constexpr auto OPENING = std::chrono::milliseconds(100);
        const auto start = std::chrono::steady_clock::now();
        {
            AudioOutput output;
            std::this_thread::sleep_for(OPENING);
            // If the device is no longer opening, the case under test did not arise, and the child
            // fails instead of passing for nothing. The output is destroyed at the end of this
            // block, inside the timed span.
            if (!output.IsOpening()) _exit(EXIT_FAILURE);
        }
        if (std::chrono::steady_clock::now() - start > OPENING + std::chrono::seconds(1)) _exit(EXIT_HELD);
        std::exit(EXIT_SUCCESS);  // As the game ends, through the exit handlers.
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that hangs is ended by its alarm and shows up here as killed by a signal.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_NE(WEXITSTATUS(status), EXIT_HELD) << "the quit waited for the device";
    EXPECT_NE(WEXITSTATUS(status), EXIT_LEFT_INSIDE) << "a thread was still in the sound library as it went";
    EXPECT_EQ(WEXITSTATUS(status), EXIT_SUCCESS);
}

TEST_F(Audio, AClipThatWasNeverRenderedIsOneError) {
    test::WriteContent("sounds/ghost", "asset: AudioClip");
    EXPECT_FALSE(LoadAsset<AudioClip>("sounds/ghost"));
    EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(testing::HasSubstr("sounds/ghost.wav")));
}

TEST_F(AudioLoopback, MixerDecibelsAddDownToSilence) {
    test::WriteContent("desk", "{asset: AudioMixer, groups: [sounds/mixer#master, sounds/mixer#game]}");
    const Ref<AudioMixer> mixer = LoadAsset<AudioMixer>("desk");
    AudioSource& source = AddSource();
    source.SetOutput(LoadAsset<AudioMixerGroup>("sounds/mixer#game"));
    EXPECT_LT(Listen().Total(), 1e-6f);
    source.Play();
    const float full = Listen().Total();
    EXPECT_GT(full, 0.2f);

    // Decibels of nested groups add: -6 and -14 make -20, and 10^(-20/20) is 0.1 of the full
    // level.
    mixer->SetDecibels("MasterVolume", -6);
    mixer->SetDecibels("SFXGameVolume", -14);
    EXPECT_NEAR(Listen().Total() / full, 0.1f, 0.005f);
    mixer->SetDecibels("MasterVolume", 0);
    // By the formula alone, -80 would leave 0.0001 of a level above 0.2, more than the bound
    // below. It must therefore be treated as complete silence.
    mixer->SetDecibels("SFXGameVolume", -80);
    EXPECT_LT(Listen().Total(), 1e-6f);
    EXPECT_FALSE(mixer->SetDecibels("Unknown", 0));
}

TEST_F(AudioLoopback, SoundsComeFromTheirSideAndFadeWithDistance) {
    Transform& ears = SceneObject::Create("Ears").AddComponent<AudioListener>().GetTransform();
    AudioSource& source = AddSource({5, 0, 0});
    source.SetLooping(true);
    source.SetSpatial({.blend = 1, .minDistance = 5});
    source.Play();
    const StereoLevel near = Listen();
    EXPECT_GT(near.right, 4 * near.left);

    ears.SetRotation(AngleAxis(180, UP));
    const StereoLevel turned = Listen();
    EXPECT_GT(turned.left, 4 * turned.right);
    // Four times the minimum distance gives a quarter of the level: 5 / 20 = 0.25.
    source.GetTransform().SetPosition({20, 0, 0});
    EXPECT_NEAR(Listen().Total() / near.Total(), 0.25f, 0.01f);

    source.SetSpatial({});
    const StereoLevel flat = Listen();
    EXPECT_NEAR(flat.left, flat.right, 0.001f);
    // At 20 the source is beyond maxDistance, so its spatial half is silent and the flat half
    // leaves 0.5.
    source.SetSpatial({.blend = 0.5f, .rolloff = Rolloff::LINEAR, .maxDistance = 10, .spread = 180});
    EXPECT_NEAR(Listen().Total() / flat.Total(), 0.5f, 0.01f);
}

TEST_F(AudioLoopback, PanMovesMonoAndStereoClips) {
    AudioClip stereo;
    MakeTone(stereo, 2);
    AudioSource& source = AddSource();
    for (AudioClip* clip : {&tone, &stereo}) {
        source.SetClip(clip);
        source.SetPan(-1);
        source.Play();
        const StereoLevel level = Listen();
        EXPECT_GT(level.left, 3 * level.right) << clip->Channels();
    }
}

TEST_F(AudioLoopback, PitchActsAtOnce) {
    AudioSource& source = AddSource();
    source.Play();
    Listen();
    source.SetPitch(2);
    Listen();
    const std::vector<float> samples = output.Render(0.1f);
    int cycles = 0;
    // Looks at the left channel alone, every second sample, and counts each rise through zero. At
    // pitch 2 the tone is 882 Hz, so 0.1 s holds about 88 cycles.
    for (std::size_t i = 2; i < samples.size(); i += 2) cycles += samples[i - 2] < 0 && samples[i] >= 0;
    EXPECT_NEAR(cycles, 88, 1);
}

TEST_F(AudioLoopback, StoppingDestroyingAndSuspendingSilence) {
    AudioSource& source = AddSource();
    source.SetLooping(true);
    source.Play();
    game.Step();
    const float full = Listen().Total();
    // Losing focus suspends the game, which Listen passes on to the output; the source itself is
    // not stopped and comes back at the same level.
    game->SetFocus(false);
    EXPECT_LT(Listen().Total(), 1e-6f);
    game->SetFocus(true);
    EXPECT_NEAR(Listen().Total(), full, 0.01f);

    source.Stop();
    EXPECT_LT(Listen().Total(), 1e-6f);
    source.Play();
    EXPECT_NEAR(Listen().Total(), full, 0.01f);
    Destroy(source.Owner());
    game.Step();
    EXPECT_LT(Listen().Total(), 1e-6f);
}

TEST_F(AudioLoopback, SixtyFourSourcesSoundTogether) {
    AudioSource& one = AddSource();
    one.Play();
    const float full = Listen().Total();
    one.Stop();
    for (int i = 0; i < 64; ++i) {
        AudioSource& source = AddSource();
        source.SetVolume(1.0f / 64);
        source.Play();
    }
    // 64 equal tones at 1/64 volume add up to one at full volume. A single missing source would
    // lower the sum by 0.016, more than the tolerance of 0.01.
    EXPECT_NEAR(Listen().Total() / full, 1, 0.01f);
}

}  // namespace
