#pragma once

#include <deque>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

class Transform;

/// Base of the renderers that draw a strip through some points, turned to face the camera.
class RibbonRenderer : public Renderer {
public:
    /// The points it passes through now, in world space.
    virtual std::vector<Vec3> WorldPoints() const = 0;

    void SetWidth(float width) { _width = width; }
    Bounds WorldBounds() const override;
    void Submit(RenderQueue& queue) override;

protected:
    /// Unlit and transparent.
    Material& DefaultMaterial() const override;

private:
    float _width = 0.2f;
    /// Evenly spaced from the first point to the last: factors of the width, and colours.
    std::vector<float> _widths;
    std::vector<Color> _colors;

    BOOST_DESCRIBE_CLASS(RibbonRenderer, (Renderer), (), (), (_width, _widths, _colors))
};

/// A line through given points.
class LineRenderer : public RibbonRenderer {
public:
    /// In world space, unless content sets `local`.
    const std::vector<Vec3>& Points() const { return _points; }
    void SetPoints(std::vector<Vec3> points) { _points = std::move(points); }
    std::vector<Vec3> WorldPoints() const override;

private:
    std::vector<Vec3> _points;
    bool _local = false;

    BOOST_DESCRIBE_CLASS(LineRenderer, (RibbonRenderer), (), (), (_points, _local))
};

/// A streak along the way its object has lately come, newest end first. It starts afresh whenever it is enabled, from
/// where the object stands at the end of that frame.
class TrailRenderer : public RibbonRenderer {
public:
    void Clear() { _marks.clear(); }
    std::vector<Vec3> WorldPoints() const override;

private:
    struct Mark {
        Vec3 position;
        double time;
    };

    void OnEnable() override;
    void OnLateFrame() override;

    float _seconds = 0.3f;
    std::deque<Mark> _marks;

    BOOST_DESCRIBE_CLASS(TrailRenderer, (RibbonRenderer), (), (), (_seconds))
};

/// A cord between two objects that sags and sways.
class RopeRenderer : public RibbonRenderer {
public:
    /// The middle hangs a tenth of this below the straight line, but never more than half the rope's span.
    float SagAmplitude() const { return _sagAmplitude; }
    void SetSagAmplitude(float amplitude) { _sagAmplitude = amplitude; }
    /// How tightly waves run along it: 100 is about one wave. Their height follows the sag.
    float SwayFrequency() const { return _swayFrequency; }
    void SetSwayFrequency(float frequency) { _swayFrequency = frequency; }
    std::vector<Vec3> WorldPoints() const override;

private:
    /// Lit and solid.
    Material& DefaultMaterial() const override;

    /// None for its own object.
    Ref<Transform> _from;
    Ref<Transform> _to;
    float _sagAmplitude = 4;
    float _swayFrequency = 0;

    BOOST_DESCRIBE_CLASS(RopeRenderer, (RibbonRenderer), (), (), (_from, _to, _sagAmplitude, _swayFrequency))
};

}  // namespace engine
