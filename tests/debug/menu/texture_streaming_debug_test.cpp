/*
 * Feeds made-up streaming figures to the report component, one set per frame, and compares the
 * lines of text it shows. Most checks go through a fixture that spawns a new component for each
 * case, because the component remembers the highest desired memory it has seen and that would leak
 * into the next case. The remaining tests cover the engine's real figures, where the lines are
 * placed on the screen, and how sizes are written.
 */
#include "debug/menu/texture_streaming_debug.h"

#include "engine/gui/gui.h"
#include "engine/render/assets/texture.h"
#include "support/test_engine.h"

namespace {

using engine::TextureStreamingStatistics;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Held in 64 bits because the products outgrow 32: 5,000 * MB is 5,242,880,000, above the
// 4,294,967,295 that fit.
constexpr uint64_t MB = 1024 * 1024;

/// Streaming that works, with a budget of 512 M, nothing but streamed textures and nothing cached.
TextureStreamingStatistics Streaming(uint64_t desiredMb, uint64_t totalMb = 1024) {
    return {.isSupported = true,
            .isActive = true,
            .budgetMegabytes = 512,
            .totalTextureMemory = totalMb * MB,
            .desiredTextureMemory = desiredMb * MB,
            .nonStreamingTextureMemory = 0,
            .discardsUnusedLevels = true};
}

// Changes its own copy of the figures and returns it, so a case can spell out just the fields in
// which it differs from Streaming.
TextureStreamingStatistics With(TextureStreamingStatistics figures, auto change) {
    change(figures);
    return figures;
}

class TextureStreamingReport : public testing::Test {
protected:
    /// A new report in place of the last one, with fields as content sets them.
    void StartAgain(const std::string& fields = "") {
        // The first call in a test has no report to remove. Later ones must, or the old component
        // would go on running beside the new one.
        if (report) engine::Destroy(report->Owner());
        report =
            game.Spawn("components: {TextureStreamingDebug: {" + fields + "}}").GetComponent<TextureStreamingDebug>();
    }

    /// The lines of the last of these frames.
    std::vector<std::string> Show(const std::vector<TextureStreamingStatistics>& frames) {
        // Each set of figures lives for one frame. The lines returned are those of the last, but
        // the highest desired memory carries over from the earlier ones, which the cases with two
        // frames rely on.
        for (const TextureStreamingStatistics& figures : frames) {
            // The source is a lambda with its own copy of the figures, so it stays valid after the
            // loop moves on.
            report->SetStatisticsSource([figures] { return figures; });
            game.Step();
        }
        return report->_pShownLines();
    }

    test::TestEngine game;
    engine::Ref<TextureStreamingDebug> report;
};

TEST_F(TextureStreamingReport, EachBranchShowsItsLines) {
    // 256 desired of a budget of 512 is 50%.
    const std::string utilisation50 = "Memory budget utilisation 50.0% of 512.0M texture budget\n\n";
    // 1024 in total less 256 desired leaves 768 saved, and 256 / 1024 is the 25% of the original.
    const std::string saving768 =
        "Memory saving at least 768.0M with streaming enabled ( at 25.0% of original 1024.0M) - ignoring caching\n\n";
    const std::string reduce256 = "Reduce the Memory Budget closer to 256.0M\n\n";
    const struct {
        const char* name;
        // With frames of 600 and then 256, the excess of 600 - 512 = 88 comes from the highest
        // value, while utilisation and advice follow the current 256. With 300 and then 100 of
        // 200, the saving would be 200 - 300; it stops at 0 instead of wrapping round, and 300 /
        // 200 gives the 150%.
        std::vector<TextureStreamingStatistics> frames;
        std::vector<std::string> lines;
    } cases[] = {
        {"unsupported goes on",
         {With(Streaming(256), [](auto& f) { f.isSupported = false; })},
         {"Texture streaming unsupported", utilisation50, saving768, reduce256}},
        {"disabled", {With(Streaming(256), [](auto& f) { f.isActive = false; })}, {"Texture streaming disabled"}},
        {"no budget", {With(Streaming(256), [](auto& f) { f.budgetMegabytes = 0; })}, {"No texture streaming budget"}},
        {"a budget below a byte",
         {With(Streaming(256), [](auto& f) { f.budgetMegabytes = -3; })},
         {"No texture streaming budget"}},
        {"no textures", {With(Streaming(0, 0), [](auto&) {})}, {"No texture memory needed"}},
        {"half the budget", {Streaming(256)}, {utilisation50, saving768, reduce256}},
        {"well used: no budget advice",
         {Streaming(450)},
         {"Memory budget utilisation 87.9% of 512.0M texture budget\n\n",
          "Memory saving at least 574.0M with streaming enabled ( at 43.9% of original 1024.0M) - ignoring "
          "caching\n\n"}},
        {"over budget",
         {Streaming(600)},
         {"Memory budget utilisation 117.2% of 512.0M texture budget\n\n", "Memory exceeds budget by 88.0M\n\n",
          "Raise Memory Budget above 600.0M\n\n"}},
        {"the highest desired memory is kept, the current one advises",
         {Streaming(600), Streaming(256)},
         {utilisation50, "Memory exceeds budget by 88.0M\n\n", reduce256}},
        {"textures unloaded below the highest desired memory save nothing",
         {Streaming(300), Streaming(100, 200)},
         {"Memory budget utilisation 19.5% of 512.0M texture budget\n\n",
          "Memory saving at least 0.0M with streaming enabled ( at 150.0% of original 200.0M) - ignoring caching\n\n",
          "Reduce the Memory Budget closer to 100.0M\n\n"}},
        {"few streamed textures, and cached levels",
         {With(Streaming(450),
               [](auto& f) {
                   // Leaves 1024 - 700 = 324 streamed, and 324 / 1024 is the 31.6% in the expected
                   // line.
                   f.nonStreamingTextureMemory = 700 * MB;
                   f.discardsUnusedLevels = false;
               })},
         {"Memory budget utilisation 87.9% of 512.0M texture budget\n\n",
          "Memory saving at least 574.0M with streaming enabled ( at 43.9% of original 1024.0M) - ignoring "
          "caching\n\n",
          "Mark more textures streaming to improve savings (31.6% texture memory marked as streaming)\n\n",
          "Consider turning on dropUnusedDetailLevels to analyse without cached textures\n\n"}},
    };
    for (const auto& [name, frames, lines] : cases) {
        StartAgain();
        EXPECT_THAT(Show(frames), ElementsAreArray(lines)) << name;
    }
}

TEST_F(TextureStreamingReport, OnThisEngineItSaysThatItCannotStream) {
    StartAgain();
    game.Step();
    // Lack of support does not end the report, so it goes on to the next check and ends there, as
    // streaming is not active either.
    EXPECT_THAT(report->_pShownLines(), ElementsAre("Texture streaming unsupported", "Texture streaming disabled"));
    const uint64_t before = engine::GetTextureStreamingStatistics().totalTextureMemory;
    const engine::Texture texture(engine::Picture({16, 8}, engine::colors::WHITE));
    // The texture adds 16 * 8 pixels of 4 bytes, 512 in all. Taking the difference leaves out
    // textures that were there already.
    EXPECT_EQ(engine::GetTextureStreamingStatistics().totalTextureMemory - before, 16u * 8 * 4);
}

TEST_F(TextureStreamingReport, LinesStepDownFromTheCornerAndTheHighestRestartsWithTheComponent) {
    StartAgain("X: 30, Y: 40");
    Show({Streaming(600)});
    // After a frame this holds the place where a further line would go, so it shows how far the
    // lines have moved down.
    const engine::Rect next = report->TextRect;
    EXPECT_EQ(next.Size(), engine::Vec2(510, 920));
    EXPECT_EQ(next.x, 30);
    EXPECT_FLOAT_EQ(next.y, 40 + 3 * engine::gui::LineHeight()) << "three lines, one line height each";
    EXPECT_EQ(report->HighestDesiredTextureMemory, 600 * MB);

    const float lineHeight = engine::gui::LineHeight();
    const std::string saving =
        "Memory saving at least 768.0M with streaming enabled ( at 25.0% of original 1024.0M) - ignoring caching";
    // The position checked at the end counts on this line taking two rows. Asserting it first
    // stops the test here if the font no longer makes it wrap.
    ASSERT_FLOAT_EQ(engine::gui::MeasureHeight(saving, engine::gui::Current().skin.label, 530), 2 * lineHeight)
        << "the line wraps on a phone's screen";
    StartAgain();
    EXPECT_EQ(Show({Streaming(256)}).at(1), saving + "\n\n") << "the highest desired memory started again";
    // One row for the utilisation, two for the wrapped saving and one for the advice make four.
    // The line breaks that end each text add no height.
    EXPECT_FLOAT_EQ(report->TextRect.y, 20 + 4 * lineHeight) << "the next line goes below both lines of it";
}

TEST(TextureStreamingSizes, AreMegabytesWithOneDecimal) {
    // 1,572,864 is 1.5 * 1,048,576. 52,429 is the first whole number of bytes above 0.05M, so it
    // rounds up to 0.1M. Large sizes stay in megabytes and do not move to a bigger unit.
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0.0M"}, {1'572'864, "1.5M"}, {52'429, "0.1M"}, {5'000 * MB, "5000.0M"}};
    for (const auto& [size, text] : cases) EXPECT_EQ(TextureStreamingDebug::HumanReadableSize(size), text) << size;
}

}  // namespace
