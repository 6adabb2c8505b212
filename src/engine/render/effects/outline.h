#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

class RenderQueue;

/// Draws a rim round the meshes of its object and that object's descendants while it is enabled.
class Outline : public Component {
public:
    /// In pixels of a screen 960 high.
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    void SetColor(Color color) { _color = color; }

    void Submit(RenderQueue& queue) const;

private:
    float _width = 2;
    Color _color;

    BOOST_DESCRIBE_CLASS(Outline, (Component), (), (), (_width, _color))
};

}  // namespace engine
