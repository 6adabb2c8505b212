/*
 * Keeps game time and real time side by side in one shared set of clocks. BeginFrame moves both,
 * while PassRealTime moves real time alone. Game time also fills a store that NextPhysicsStep
 * empties in fixed steps, so it has to be called until it returns false.
 */
#include "engine/core/time.h"

#include "engine/core/frame_clock.h"
#include "engine/math/scalar.h"

namespace engine::time {
namespace {

struct Clocks {
    float scale = 1;
    float delta = 0;
    float unscaledDelta = 0;
    double sinceStart = 0;
    double levelLoadedAt = 0;
    double realSinceStart = 0;
    double unsteppedSeconds = 0;
    bool isInPhysicsStep = false;
    std::int64_t frameCount = 0;
} clocks;

}  // namespace

float Delta() {
    return clocks.isInPhysicsStep ? PHYSICS_STEP : clocks.delta;
}

float UnscaledDelta() {
    return clocks.unscaledDelta;
}

double SinceStart() {
    return clocks.sinceStart;
}

float SinceLevelLoad() {
    return static_cast<float>(clocks.sinceStart - clocks.levelLoadedAt);
}

double RealSinceStart() {
    return clocks.realSinceStart;
}

std::int64_t FrameCount() {
    return clocks.frameCount;
}

float Scale() {
    return clocks.scale;
}

void SetScale(float scale) {
    clocks.scale = std::max(0.0f, scale);
}

void detail::BeginFrame(float realSeconds) {
    // Real time always moves, so that nothing which divides by it or tests it against 0 needs a special case.
    constexpr float MIN_FRAME_SECONDS = 1e-6f;
    realSeconds = std::max(MIN_FRAME_SECONDS, realSeconds);
    PassRealTime(realSeconds);
    clocks.unscaledDelta = realSeconds;
    // Capped before scaling, so a stall of 1 s at scale 0.5 adds 1/3 * 0.5, about 0.167 s.
    clocks.delta = std::min(realSeconds, MAX_FRAME_SECONDS) * clocks.scale;
    clocks.sinceStart += clocks.delta;
    clocks.unsteppedSeconds += clocks.delta;
    ++clocks.frameCount;
}

void detail::PassRealTime(float realSeconds) {
    clocks.realSinceStart += realSeconds;
}

bool detail::NextPhysicsStep() {
    // The call that returns false also puts Delta back to the frame's length. With 0.05 s stored,
    // two steps run and 0.01 s stays for a later frame.
    clocks.isInPhysicsStep = clocks.unsteppedSeconds >= PHYSICS_STEP;
    if (clocks.isInPhysicsStep) clocks.unsteppedSeconds -= PHYSICS_STEP;
    return clocks.isInPhysicsStep;
}

void detail::MarkLevelLoaded() {
    clocks.levelLoadedAt = clocks.sinceStart;
}

}  // namespace engine::time
