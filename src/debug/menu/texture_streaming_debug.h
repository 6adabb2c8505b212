#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/shapes.h"
#include "engine/render/texture_streaming.h"
#include "engine/scene/component.h"

/// For developers tuning texture streaming: while enabled, it writes a short report at the top left of the screen in
/// every immediate-GUI pass: whether streaming works, how much of its budget is used, what it saves, and advice on the
/// budget and on which textures to stream. Nothing calls it; a scene that holds it shows the report.
class TextureStreamingDebug : public engine::Component {
public:
    using DGetStatistics = std::function<engine::TextureStreamingStatistics()>;

    /// Megabytes with one decimal: 1,572,864 bytes give "1.5M".
    static std::string HumanReadableSize(uint64_t size);

    /// Draws a message at `TextRect` and moves it down by one line height, or by as many as the message wraps to;
    /// the message's trailing line breaks add nothing.
    void ShowText(const std::string& text);

    /// Where the figures come from: the engine's texture streamer, unless replaced.
    void SetStatisticsSource(DGetStatistics source) { _statisticsSource = std::move(source); }
    /// The lines of the last pass's report, in order.
    const std::vector<std::string>& _pShownLines() const { return _shownLines; }

    /// The report's left and top edges, in pixels.
    float X = 10;
    float Y = 20;
    /// Below this utilisation of the budget, in percent, the report advises a smaller budget.
    int MemoryBudgetPercentThreshold = 80;
    /// Below this share of texture memory on streamed textures, in percent, it advises streaming more textures.
    int TextureStreamingPercentThreshold = 50;
    /// The largest desired texture memory seen since the component started, in bytes.
    uint64_t HighestDesiredTextureMemory = 0;
    /// Where the next line goes.
    engine::Rect TextRect;

private:
    void OnStart() override { HighestDesiredTextureMemory = 0; }
    void OnImmediateGui() override;

    void ShowReport(const engine::TextureStreamingStatistics& figures);
    void ShowBudgetAdvice(const engine::TextureStreamingStatistics& figures, uint64_t budget, float utilisation);

    DGetStatistics _statisticsSource = engine::GetTextureStreamingStatistics;
    std::vector<std::string> _shownLines;

    BOOST_DESCRIBE_CLASS(TextureStreamingDebug, (engine::Component),
                         (X, Y, MemoryBudgetPercentThreshold, TextureStreamingPercentThreshold), (), ())
};
