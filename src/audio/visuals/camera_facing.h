#pragma once

#include "engine/scene/component.h"

/// Keeps its object facing the same way as the main camera.
class FaceCamera : public engine::Component {
    void OnFrame() override;

    BOOST_DESCRIBE_CLASS(FaceCamera, (engine::Component), (), (), ())
};

/// Keeps its object facing the same way as a camera: the one it is given, or else the first main camera it finds.
class LookAtCamera : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[LookAtCamera] ";

private:
    void OnFrame() override;

    engine::Ref<engine::Transform> _cameraTrans;

    BOOST_DESCRIBE_CLASS(LookAtCamera, (engine::Component), (), (), (_cameraTrans))
};
