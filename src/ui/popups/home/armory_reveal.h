#pragma once

#include "engine/scene/component.h"

/// The weapons lab's trigger zone: it opens the armory popup, and closes in on a player who lingers.
class ArmoryReveal : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ArmoryReveal] ";

private:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    float _focusCountdown = 0;

    BOOST_DESCRIBE_CLASS(ArmoryReveal, (engine::Component), (), (), ())
};
