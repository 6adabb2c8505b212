#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

/// Shakes the virtual camera on the same object. It runs in real time, and is still while the amplitude gain is 0.
class CameraNoise : public Component {
public:
    float AmplitudeGain() const { return _amplitudeGain; }
    void SetAmplitudeGain(float gain) { _amplitudeGain = gain; }
    float FrequencyGain() const { return _frequencyGain; }
    void SetFrequencyGain(float gain) { _frequencyGain = gain; }

    void Advance(float seconds);
    /// The present turn about the camera's own axes, in degrees.
    Vec3 Degrees() const;

private:
    float _amplitudeGain = 0;
    float _frequencyGain = 1;
    /// The largest pitch, yaw and roll, and the swings a second, at gains of 1.
    Vec3 _degrees{0.2f, 0.16f, 0.12f};
    float _frequency = 1.6f;

    double _swings = 0;

    BOOST_DESCRIBE_CLASS(CameraNoise, (Component), (), (), (_amplitudeGain, _frequencyGain, _degrees, _frequency))
};

}  // namespace engine
