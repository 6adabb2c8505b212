#pragma once

#include <memory>
#include <random>

#include "autoplay/observer.h"
#include "autoplay/options.h"
#include "engine/render/display/display.h"
#include "support/finger.h"

namespace autoplay {

/// One run of the game, frame by frame. Whoever plays calls Step, which throws Ended when the run is over.
class Session {
public:
    struct Ended {};

    explicit Session(Options options);

    void Step();
    void Wait(float seconds);
    /// Steps until the condition holds; false if it still does not after `maxSeconds`.
    bool WaitUntil(const std::function<bool()>& condition, float maxSeconds);

    double Now() const { return _now; }
    float FrameSeconds() const { return 1 / _options.fps; }
    engine::Engine& Game() { return *_engine; }
    /// The player's own dice, so that the game's are left alone.
    float Roll() { return static_cast<float>(_dice() >> 8) / (1 << 24); }
    void Say(std::string_view intent) const;

    /// Quits the game, prints the report and gives the exit code.
    int Finish();

    test::Finger finger{[this] { Step(); }};
    Observer observer;

private:
    bool IsOver();
    void TakeScreenshots();
    float FrameMilliseconds(float percentile) const;

    Options _options;
    std::mt19937 _dice;
    std::unique_ptr<engine::Display> _display;
    std::unique_ptr<engine::Engine> _engine;
    double _now = 0;
    bool _isStuck = false;
    /// How many frames took each number of hundredths of a millisecond. A list of them all would grow.
    std::vector<int> _frameCounts = std::vector<int>(10000);

    std::string _situation;
    /// A new situation is given a moment to settle.
    std::optional<double> _screenshotTime;
    double _lastScreenshotTime = 0;
    /// The busiest picture: the triangles of the scene in its view, and its file.
    int _mostTrianglesInView = 0;
    std::string _busiestScreenshot;
};

}  // namespace autoplay
