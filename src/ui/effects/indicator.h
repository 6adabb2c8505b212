#pragma once

#include "engine/canvas/ui_rect.h"

/// Keeps a mark at one orientation on the screen, half a turn round, however its root is turned.
class Indicator : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Indicator] ";

private:
    void OnFrame() override;

    engine::Ref<engine::UiRect> _root;
    engine::Ref<engine::UiRect> _mark;

    BOOST_DESCRIBE_CLASS(Indicator, (engine::Component), (), (), (_root, _mark))
};
