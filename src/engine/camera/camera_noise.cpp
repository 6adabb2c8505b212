#include "engine/camera/camera_noise.h"

#include <cmath>

#include "engine/reflection/type_of.h"

namespace engine {
namespace {

/// From -1 to 1. Two waves whose rates have no common measure never repeat and, unlike lattice noise, never idle
/// near zero through a short shake.
float Wave(double swings, double rate, double offset) {
    constexpr double OVERTONE_RATE = 1.732;
    constexpr double OVERTONE_SHARE = 0.35;
    const double angle = (swings * rate + offset) * 2 * PI;
    return static_cast<float>(std::lerp(std::sin(angle), std::sin(angle * OVERTONE_RATE), OVERTONE_SHARE));
}

}  // namespace

ENGINE_REGISTER(CameraNoise);

void CameraNoise::Advance(float seconds) {
    const float swings = seconds * _frequency * _frequencyGain;
    if (std::isfinite(swings)) _swings += swings;
}

Vec3 CameraNoise::Degrees() const {
    if (_amplitudeGain == 0 || !std::isfinite(_amplitudeGain)) return Vec3(0);
    return _degrees * _amplitudeGain * Vec3(Wave(_swings, 1, 0), Wave(_swings, 0.81, 0.3), Wave(_swings, 0.67, 0.7));
}

}  // namespace engine
