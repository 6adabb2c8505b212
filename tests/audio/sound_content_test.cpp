// Measures the sounds that the build rendered.

#include <algorithm>
#include <numeric>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"
#include "support/test_engine.h"

namespace {

using namespace engine;

/// The left channel of a clip.
struct Recording {
    // Samples are interleaved, so stepping by the channel count keeps the first of each frame.
    // Dividing by 32768 maps 16-bit values to -1 up to just under 1.
    Recording(const AudioClip& clip, bool isLoop) : name(clip.Name()), rate(clip.SampleRate()), isLoop(isLoop) {
        const auto all = clip.Samples();
        for (std::size_t i = 0; i < all.size(); i += clip.Channels()) samples.push_back(all[i] / 32768.0f);
    }

    /// The level of each stretch of that length, in decibels, in steps of a quarter of it.
    std::vector<float> Levels(float seconds) const {
        // Keeps running sums of the squares, so the energy of a stretch is one subtraction. A clip
        // shorter than the window still gives one level, divided by the full window as if padded
        // with silence: half a window reads about 3 dB lower. The window must hold at least four
        // samples, or the step would be zero.
        const auto window = static_cast<std::size_t>(seconds * rate);
        std::vector<double> energy{0};
        for (const float sample : samples) energy.push_back(energy.back() + sample * sample);
        std::vector<float> levels;
        for (std::size_t i = 0; i == 0 || i + window <= samples.size(); i += window / 4) {
            levels.push_back(10 * std::log10((energy[std::min(i + window, samples.size())] - energy[i]) / window));
        }
        return levels;
    }

    /// How far a sample is from the line through its neighbours, counting round the ends. A click stands out by it.
    float Kink(std::ptrdiff_t index) const {
        // Adding the size before the remainder turns index -1 into the last sample. Neighbours of
        // 0.2 and 0.4 around 0.3 give 0, and around 0.8 give |0.6 - 1.6| = 1.
        const auto at = [&](std::ptrdiff_t i) { return samples[(i + samples.size()) % samples.size()]; };
        return std::abs(at(index - 1) + at(index + 1) - 2 * at(index));
    }

    std::string name;
    int rate;
    bool isLoop;
    std::vector<float> samples;
};

std::vector<Recording> AllRecordings() {
    std::vector<Recording> recordings;
    for (const std::string& file : ListContent("sounds")) {
        const ContentNode& root = LoadContent(file);
        if (root["asset"].Text() != "AudioClip") continue;
        // The loop flag is read from the content entry, while the samples come from the loaded
        // clip.
        for (const ContentNode& entry : root["entries"].Items()) {
            recordings.emplace_back(*LoadAsset<AudioClip>(file + "#" + entry.Key()), static_cast<bool>(entry["loop"]));
        }
    }
    return recordings;
}

TEST(SoundContent, NoneIsSilentOrClipsAndLoudnessIsBalanced) {
    test::TestEngine game;
    const std::vector<Recording> recordings = AllRecordings();
    // Guards the loop below, which would pass on an empty list.
    ASSERT_GE(recordings.size(), 29u);
    for (const Recording& sound : recordings) {
        SCOPED_TRACE(sound.name);
        const auto [lowest, highest] = std::ranges::minmax(sound.samples);
        EXPECT_LT(std::max(-lowest, highest), 0.9f);
        // A mean away from zero is a constant offset, which can click when a sound starts or
        // stops.
        EXPECT_NEAR(std::accumulate(sound.samples.begin(), sound.samples.end(), 0.0) / sound.samples.size(), 0, 0.003);
        // Backgrounds sit at the bottom of this range, and the explosion at the top.
        EXPECT_THAT(std::ranges::max(sound.Levels(0.2f)), testing::AllOf(testing::Gt(-29), testing::Lt(-10)));
    }
}

TEST(SoundContent, LoopsHaveNoSeamAndOneShotsNoClickAtEitherEnd) {
    constexpr int NEIGHBOURHOOD = 200;
    test::TestEngine game;
    int loopCount = 0;
    for (const Recording& sound : AllRecordings()) {
        SCOPED_TRACE(sound.name);
        if (!sound.isLoop) {
            EXPECT_LT(std::abs(sound.samples.front()), 0.01f);
            EXPECT_LT(std::abs(sound.samples.back()), 0.001f);
            continue;
        }
        ++loopCount;
        float usualKink = 0;
        // Measures indices 1 to 199 and -2 to -200, leaving out -1 and 0. Those two touch the
        // seam, and they may not stand out from what is usual around them.
        for (int i = 1; i < NEIGHBOURHOOD; ++i) usualKink = std::max({usualKink, sound.Kink(i), sound.Kink(-1 - i)});
        EXPECT_LE(std::max(sound.Kink(-1), sound.Kink(0)), usualKink);
        const std::vector<float> levels = sound.Levels(0.5f);
        // Compares the first and the last half second, since they are heard one after the other
        // when the loop comes round.
        EXPECT_NEAR(levels.front(), levels.back(), 6);
        EXPECT_GT(std::ranges::min(levels), std::ranges::max(levels) - 14) << "the loop has a hole";
    }
    // A sound that lost its loop flag would be tested as a one-shot, so the number of loops is
    // checked too.
    EXPECT_EQ(loopCount, 4);
}

}  // namespace
