#pragma once

#include "engine/scene/transform.h"

/// The arrow beside the player that points at the tutorial's marker. It hides itself once it is close to that.
class DirectionArrow : public engine::Component {
public:
    void SetTarget(engine::Ref<engine::Transform> newTarget);
    void Show();
    void Hide();

private:
    void OnLateFrame() override { Follow(); }
    void Follow();

    engine::Ref<engine::Transform> target;

    BOOST_DESCRIBE_CLASS(DirectionArrow, (engine::Component), (), (), (target))
};
