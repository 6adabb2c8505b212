#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

/// Squashes its object and lets it wobble back to the scale it had at the start.
class ReactBounce : public engine::Component {
public:
    /// Bounces per second.
    float animSpeed = 1;
    /// Scales only the height.
    bool bypassHorizontal = false;

    /// Restarts the bounce with `animFrac` of it to run; 1 is a full one, with a heavier haptic.
    void Bounce(float animFrac, bool addHaptic);

private:
    void OnStart() override;
    void OnFrame() override;

    /// The share of the bounce still to run; 0 when idle.
    float reactAnimTime = 0;
    engine::Vec3 baseScale{1};

    BOOST_DESCRIBE_CLASS(ReactBounce, (engine::Component), (animSpeed, bypassHorizontal), (), (reactAnimTime))
};
