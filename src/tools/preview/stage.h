#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/math/shapes.h"
#include "engine/scene/scene_object.h"
#include "tools/preview/options.h"

namespace engine {
class Camera;
class Light;
class Mesh;
}  // namespace engine

namespace preview {

/// A camera, a sun and a chequered floor to show one thing on. They are in the scene for as long as this exists.
class Stage {
public:
    explicit Stage(const Options& options);
    ~Stage();

    /// Lays the floor under `subject` and fits it in the picture, seen from `view` (turn and pitch).
    void Frame(const engine::Bounds& subject, engine::Vec2 view);
    /// What the floor adds to a picture's count.
    int FloorTriangles() const;

private:
    void LayFloor(const engine::Bounds& subject);
    float DistanceToFit(const engine::Bounds& subject, engine::Quat rotation) const;

    const Options& _options;
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Light> _light;
    std::unique_ptr<engine::Mesh> _floor;
};

}  // namespace preview
