#pragma once

#include "engine/canvas/canvas.h"

/// Lets the pointer reach a world canvas through the main camera.
class WorldSpaceUI : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[WorldSpaceUI] ";

private:
    void OnCreate() override;

    engine::Ref<engine::Canvas> _canvas;

    BOOST_DESCRIBE_CLASS(WorldSpaceUI, (engine::Component), (), (), (_canvas))
};
