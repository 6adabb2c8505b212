/*
 * Counts frames and, once the real-time clock passes a deadline, turns the count into a rate that
 * holds until the next deadline.
 */
#include "debug/diagnostics/frame_rate_tracker.h"

#include "engine/core/time.h"

namespace VeltoEngine {
namespace {

float Now() {
    return static_cast<float>(engine::time::RealSinceStart());
}

}  // namespace

FrameRateTracker::FrameRateTracker(float measurePeriod)
    : _measurePeriod(measurePeriod > 0 ? measurePeriod : MEASURE_PERIOD_DEFAULT) {}

void FrameRateTracker::Reset() {
    _frameCounter = 0;
    _currentFps = 0;
    _nextMeasureTime = Now() + _measurePeriod;
}

void FrameRateTracker::Tick() {
    ++_frameCounter;
    const float now = Now();
    if (now <= _nextMeasureTime) return;
    // With the default period of 0.5, 30 counted frames give 60.
    _currentFps = static_cast<float>(_frameCounter) / _measurePeriod;
    _frameCounter = 0;
    // Counted from this frame, not from the old deadline.
    _nextMeasureTime = now + _measurePeriod;
}

}  // namespace VeltoEngine
