/*
 * Plays one run of the game on a simulated clock: the constructor sets up what the engine will
 * see, and Step then moves it on by one frame of fixed length. Wait and WaitUntil are loops over
 * Step, so the end of the run reaches whoever plays as an Ended thrown from inside them. The time
 * spent in the engine goes into a histogram, which FrameMilliseconds reads back as percentiles.
 * Finish comes last and turns the observer's findings and those figures into two lines of JSON and
 * an exit code.
 */
#include "autoplay/session.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <numeric>

#include <nlohmann/json.hpp>

#include "app/game_config.h"
#include "engine/render/display/screen.h"
#include "engine/system/date_time.h"
#include "engine/text/string_helpers.h"
#include "storage/save_data/save_data_facade.h"
#include "support/memory.h"

namespace autoplay {
namespace {

constexpr double STUCK_SECONDS = 300;
constexpr double SETTLE_SECONDS = 0.4;
constexpr float BINS_PER_MILLISECOND = 100;
const engine::DateTime START_OF_PLAY(2030, 5, 6, 12, 0, 0);

// Flushing at once keeps the line even if the run later ends by SIGKILL, which discards whatever
// is still buffered.
void PrintHoldings(const char* moment) {
    fmt::print("{}\n", nlohmann::ordered_json{{moment, Observer::Holdings()}}.dump());
    std::fflush(stdout);
}

}  // namespace

// Log level, clock, screen size, display and device are set before the engine is made, so that it
// starts up with them in place.
Session::Session(Options options) : _options(std::move(options)), _dice(_options.seed) {
    engine::SetConsoleLogLevel(_options.isVerbose ? engine::LogLevel::MESSAGE : engine::LogLevel::ERROR);
    engine::SetWallClock([this] { return START_OF_PLAY + engine::TimeSpan::FromSeconds(_now); });
    engine::screen::SetSize(_options.size);
    if (!_options.screenshots.empty()) {
        std::filesystem::create_directories(_options.screenshots);
        _display = std::make_unique<engine::Display>();
    }
    test::PoseAsDevice(_options.isLowFidelity);

    engine::EngineConfig config = _options.save ? _options.save->Config() : GameConfig();
    // The run's own seed and data folder go in last and override what the save or the game's
    // config brought.
    config.seed = _options.seed;
    config.dataFolder = _options.data;
    _engine = std::make_unique<engine::Engine>(std::move(config));

    if (!_options.printsHoldings) return;
    GameManager::_OnInitialised.Subscribe(&observer, [] { PrintHoldings("loaded"); });
    VeltoEngine::SaveData::SaveDataFacade::_pOnSave().Subscribe(&observer, [] { PrintHoldings("saved"); });
}

void Session::Step() {
    const auto start = std::chrono::steady_clock::now();
    _engine->Step(FrameSeconds());
    const std::chrono::duration<float, std::milli> took = std::chrono::steady_clock::now() - start;
    // A frame of 16.675 ms lands in bin 1667; one of 99.99 ms or more goes into the last of the
    // 10,000 bins.
    ++_frameCounts[std::min(static_cast<std::size_t>(took.count() * BINS_PER_MILLISECOND), _frameCounts.size() - 1)];

    _now += FrameSeconds();
    observer.AfterFrame(_now);
    if (_display) TakeScreenshots();
    // This frame's picture is taken before either way out. SIGKILL cannot be caught, so neither
    // destructors nor Finish run after it.
    if (_options.killAt && _now >= *_options.killAt) std::raise(SIGKILL);
    if (IsOver()) throw Ended();
}

void Session::Wait(float seconds) {
    WaitUntil([] { return false; }, seconds);
}

bool Session::WaitUntil(const std::function<bool()>& condition, float maxSeconds) {
    // The condition is asked before the time, so one that already holds costs no frame, and one
    // met by the last step still counts.
    for (const double end = _now + maxSeconds; !condition(); Step()) {
        if (_now >= end) return false;
    }
    return true;
}

bool Session::IsOver() {
    _isStuck = !_options.isMonkey && observer.SecondsWithoutProgress() > STUCK_SECONDS;
    // A quit signal ends the run as --quit-at does, also before the game has loaded.
    return _isStuck || !engine::FailureReason().empty() || engine::IsQuitRequested() ||
           (_options.quitAt && _now >= *_options.quitAt) || (_options.minutes && _now >= *_options.minutes * 60) ||
           (_options.levels && observer.LevelsFinished() >= *_options.levels && GameManager::_pIsInitialised());
}

void Session::Say(std::string_view intent) const {
    // Dropped, as the log's lines are, when the stream cannot take it: fmt::print would throw.
    if (!_options.isVerbose) return;
    std::fputs(fmt::format("{:7.1f} >> {} [{}]\n", _now, intent, Observer::Describe()).c_str(), stderr);
}

void Session::TakeScreenshots() {
    if (const std::string situation = Observer::Situation(); situation != _situation) {
        _situation = situation;
        // A further change during the wait does not restart it, so quick changes cannot put the
        // picture off for ever; its name then shows the latest situation.
        if (!_screenshotTime) _screenshotTime = _now + SETTLE_SECONDS;
    }
    const bool isPeriodic =
        _options.screenshotInterval > 0 && _now >= _lastScreenshotTime + _options.screenshotInterval;
    // With nothing pending, value_or gives a time still ahead, so this returns. A periodic picture
    // also serves for a pending one, which is cleared below.
    if (!isPeriodic && _now < _screenshotTime.value_or(_now + 1)) return;
    _screenshotTime.reset();
    _lastScreenshotTime = _now;
    const auto file =
        _options.screenshots / fmt::format("{:06.1f}_{}.png", _now, engine::ReplaceAll(_situation, " ", "_"));
    if (!_display->Capture().SavePng(file)) throw std::runtime_error("Cannot write " + file.string());
    if (const int triangles = _display->Stats().sceneTriangles; triangles > _mostTrianglesInView) {
        _mostTrianglesInView = triangles;
        _busiestScreenshot = file.filename().string();
    }
}

float Session::FrameMilliseconds(float percentile) const {
    std::vector<int> sums(_frameCounts.size());
    std::partial_sum(_frameCounts.begin(), _frameCounts.end(), sums.begin());
    // Finds the first bin whose running total reaches the wanted share and gives its upper edge:
    // of 200 frames, the 99th percentile seeks a total of 198, and bin 1666 reads as 16.67 ms.
    const auto bin =
        std::ranges::lower_bound(sums, static_cast<int>(static_cast<float>(sums.back()) * percentile / 100));
    return static_cast<float>(bin - sums.begin() + 1) / BINS_PER_MILLISECOND;
}

int Session::Finish() {
    const std::string& failure = engine::FailureReason();
    if (_isStuck) fmt::print("Stuck: {}\n", Observer::Describe());
    if (!failure.empty()) fmt::print("Failed: {}\n", failure);
    const auto rounded = [](double value) { return std::round(value * 100) / 100; };
    nlohmann::ordered_json details;
    nlohmann::ordered_json report{{"result", _isStuck          ? "stuck"
                                             : failure.empty() ? "ok"
                                                               : "failed"},
                                  {"sim_seconds", rounded(_now)}};
    observer.ReportDetails(details);
    if (_display) details["most_triangles_in_view"] = {{"triangles", _mostTrianglesInView}, {"at", _busiestScreenshot}};
    observer.Report(report);

    _engine->Quit();
    // Read after Quit, so that errors counted during the shutdown are included; they fail the run
    // even when its result says ok.
    report["errors"] = observer.Errors();
    report["frame_ms_median"] = rounded(FrameMilliseconds(50));
    report["frame_ms_p99"] = rounded(FrameMilliseconds(99));
    report["peak_rss_mb"] = rounded(test::PeakMegabytes());
    fmt::print("{}\n{}\n", details.dump(), report.dump());
    return _isStuck || !failure.empty() || observer.Errors() > 0 ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace autoplay
