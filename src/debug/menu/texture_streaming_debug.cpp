/*
 * Turns one snapshot of streaming figures into lines of advice. Each GUI pass resets the text
 * position and the shown lines, takes the figures and lets ShowReport choose the messages, which
 * ShowText stacks downwards. The highest desired memory is kept from pass to pass, so the saving
 * and the excess describe the peak, while utilisation and budget advice follow the current figure.
 */
#include "debug/menu/texture_streaming_debug.h"

#include <limits>

#include <fmt/format.h>

#include "engine/gui/gui.h"
#include "engine/reflection/type_of.h"
#include "engine/render/display/screen.h"
#include "engine/text/number_format.h"

ENGINE_REGISTER(TextureStreamingDebug);

namespace {

constexpr float BYTES_PER_MEGABYTE = 1024 * 1024;
constexpr uint64_t PERCENT = 100;

/// The budget in whole bytes; none for a budget that is not above 0.
uint64_t BudgetBytes(float megabytes) {
    const float bytes = megabytes * BYTES_PER_MEGABYTE;
    // Written as a negation so that NaN is caught too; together with the upper limit below, this
    // keeps the conversion to an integer in range.
    if (!(bytes >= 1)) return 0;
    if (bytes >= static_cast<float>(std::numeric_limits<uint64_t>::max())) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(bytes);
}

std::string Percent(float percent) {
    return engine::FormatNumber(percent, "0.0");
}

}  // namespace

std::string TextureStreamingDebug::HumanReadableSize(uint64_t size) {
    return engine::FormatNumber(static_cast<float>(size) / BYTES_PER_MEGABYTE, "0.0") + "M";
}

// For a text of line breaks alone, the search finds nothing and adding 1 wraps to 0, so `shown` is
// empty; the rectangle still moves down by at least one line height.
void TextureStreamingDebug::ShowText(const std::string& text) {
    engine::gui::Label(TextRect, text);
    // A message's trailing line breaks fall into the space of the lines that follow, but a message that wraps on a
    // narrow screen keeps all its lines.
    const std::string_view shown = std::string_view(text).substr(0, text.find_last_not_of('\n') + 1);
    const float height = engine::gui::MeasureHeight(shown, engine::gui::Current().skin.label, TextRect.width);
    TextRect.y += std::max(engine::gui::LineHeight(), height);
    _shownLines.push_back(text);
}

void TextureStreamingDebug::OnImmediateGui() {
    _shownLines.clear();
    const glm::vec2 screen = engine::screen::Size();
    TextRect = {X, Y, screen.x - X, screen.y - Y};
    ShowReport(_statisticsSource());
}

// A zero budget or total ends the report early, because both are divisors further down.
void TextureStreamingDebug::ShowReport(const engine::TextureStreamingStatistics& figures) {
    if (!figures.isSupported) ShowText("Texture streaming unsupported");
    if (!figures.isActive) return ShowText("Texture streaming disabled");
    const uint64_t budget = BudgetBytes(figures.budgetMegabytes);
    if (budget == 0) return ShowText("No texture streaming budget");
    const uint64_t total = figures.totalTextureMemory;
    if (total == 0) return ShowText("No texture memory needed");

    const uint64_t desired = figures.desiredTextureMemory;
    HighestDesiredTextureMemory = std::max(HighestDesiredTextureMemory, desired);
    // 96M desired of a 128M budget gives 75.
    const float utilisation = static_cast<float>(desired * PERCENT) / static_cast<float>(budget);
    ShowText(fmt::format("Memory budget utilisation {}% of {} texture budget\n\n", Percent(utilisation),
                         HumanReadableSize(budget)));

    const uint64_t highest = HighestDesiredTextureMemory;
    if (highest > budget) {
        ShowText(fmt::format("Memory exceeds budget by {}\n\n", HumanReadableSize(highest - budget)));
    } else {
        // Once textures are unloaded the highest desired memory may exceed what is left: then nothing is saved.
        const uint64_t saving = highest > total ? 0 : total - highest;
        // With a total of 400M and a peak of 100M, the saving is 300M and the share 25.
        const float share = static_cast<float>(highest * PERCENT) / static_cast<float>(total);
        ShowText(
            fmt::format("Memory saving at least {} with streaming enabled ( at {}% of original {}) - ignoring "
                        "caching\n\n",
                        HumanReadableSize(saving), Percent(share), HumanReadableSize(total)));
    }
    ShowBudgetAdvice(figures, budget, utilisation);

    // Subtracted as doubles, so that more non-streaming memory than the total gives a negative
    // share instead of wrapping. With 240M of 400M not streaming, 40 is left, which is below the
    // default threshold of 50.
    const float streamed = static_cast<float>(static_cast<double>(total) - figures.nonStreamingTextureMemory) *
                           PERCENT / static_cast<float>(total);
    if (streamed < TextureStreamingPercentThreshold) {
        ShowText(
            fmt::format("Mark more textures streaming to improve savings ({}% texture memory marked as streaming)\n\n",
                        Percent(streamed)));
    }
    if (!figures.discardsUnusedLevels) {
        ShowText(fmt::format("Consider turning on {} to analyse without cached textures\n\n",
                             engine::TextureStreamingStatistics::DISCARD_UNUSED_LEVELS_SETTING));
    }
}

// With the default threshold of 80 and a budget of 100M, a desired 75M advises a smaller budget,
// 90M advises nothing and 120M advises a larger one.
void TextureStreamingDebug::ShowBudgetAdvice(const engine::TextureStreamingStatistics& figures, uint64_t budget,
                                             float utilisation) {
    const uint64_t desired = figures.desiredTextureMemory;
    if (utilisation < MemoryBudgetPercentThreshold) {
        ShowText(fmt::format("Reduce the Memory Budget closer to {}\n\n", HumanReadableSize(desired)));
    } else if (budget < desired) {
        ShowText(fmt::format("Raise Memory Budget above {}\n\n", HumanReadableSize(desired)));
    }
}
