#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector.h"

namespace engine {

class Camera;

/// Watches fixed spheres, and reports each one that enters or leaves a camera's view. It looks once a frame, after the
/// cameras have moved, for as long as it exists. Needs no window.
class CullingGroup : public Object {
public:
    struct Sphere {
        Vec3 center;
        float radius = 0;
    };

    /// Every sphere starts as invisible.
    CullingGroup(Ref<Camera> camera, std::vector<Sphere> spheres);
    ~CullingGroup() override;

    /// For the engine's frame.
    static void LookAll();

    bool IsVisible(int index) const { return _isVisible.at(size_t(index)); }

    /// The sphere's index, and whether it is now visible.
    Event<int, bool> OnVisibilityChanged;

private:
    void Look();

    Ref<Camera> _camera;
    std::vector<Sphere> _spheres;
    std::vector<bool> _isVisible;
};

}  // namespace engine
