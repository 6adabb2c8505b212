#pragma once

#include <vector>

#include "engine/camera/virtual_camera.h"

namespace engine {

/// A blend time for one change of camera, in place of the incoming camera's own. None stands for any camera.
struct CameraBlendRule {
    Ref<VirtualCamera> from;
    Ref<VirtualCamera> to;
    float seconds = 0;
};
BOOST_DESCRIBE_STRUCT(CameraBlendRule, (), (from, to, seconds))

/// Drives the Camera on its object from the live virtual camera, blending in game time when another takes over.
class CameraBrain : public Component {
public:
    /// The enabled virtual camera with the highest priority, as of now. In a tie the one being shown stays.
    Ref<VirtualCamera> LiveCamera() const;
    bool IsBlending() const { return _takes.size() > 1; }

    /// For the engine's frame: moves every virtual camera, then every brain.
    static void AdvanceAll();

private:
    friend class VirtualCamera;

    /// A camera's time on screen. Once the camera is gone, its last shot stands in for it.
    struct Take {
        Ref<VirtualCamera> camera;
        Shot shot;
        float blendSeconds = 0;
        float age = 0;
    };

    void OnWarped(const VirtualCamera& camera, Vec3 offset);
    void Advance();
    void CarryUnwarpedTakes();
    void ChangeTo(VirtualCamera& camera);
    void Show(const Shot& shot);

    /// The first that fits is used.
    std::vector<CameraBlendRule> _blends;

    /// Oldest first; each blends in over all those before it.
    std::vector<Take> _takes;

    BOOST_DESCRIBE_CLASS(CameraBrain, (Component), (), (), (_blends))
};

}  // namespace engine
