#pragma once

namespace VeltoEngine {

/// Frames per second, measured over fixed periods of real time. Its owner calls Tick once a frame, after a Reset.
class FrameRateTracker {
public:
    static constexpr const char* LOG_TAG = "[FrameRateTracker] ";
    static constexpr float MEASURE_PERIOD_DEFAULT = 0.5f;

    FrameRateTracker() : FrameRateTracker(MEASURE_PERIOD_DEFAULT) {}
    /// A period that is not above 0 is the default one.
    explicit FrameRateTracker(float measurePeriod);

    /// Starts a new period, and forgets the rate.
    void Reset();
    /// Counts a frame; at the end of a period, the rate becomes the frames counted over the period's nominal length.
    void Tick();
    /// 0 until the first period ends.
    float _pCurrentFps() const { return _currentFps; }

private:
    float _measurePeriod;
    int _frameCounter = 0;
    /// In real time since start-up.
    float _nextMeasureTime = 0;
    float _currentFps = 0;
};

}  // namespace VeltoEngine
