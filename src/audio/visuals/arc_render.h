#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {
class LineRenderer;
}

/// Bends its object's line renderer into an arc from the object to an end point.
class ArcRender : public engine::Component {
public:
    engine::Ref<engine::Transform> endPointTransform;
    /// Points for each unit of distance.
    float pointDensity = 3;
    /// The arc rises by the square of this.
    float arcAmplitude = 10;

private:
    void OnStart() override;
    void OnFrame() override;
    void Draw();

    engine::Ref<engine::LineRenderer> line;
    int pointsInLineRenderer = 0;
    engine::Vec3 vectorFromStartToEnd;
    engine::Vec3 arcDirection;

    BOOST_DESCRIBE_CLASS(ArcRender, (engine::Component), (endPointTransform, pointDensity, arcAmplitude), (), ())
};
