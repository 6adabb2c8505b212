#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

/// Sits beside a character's animator and turns the events marked in its clips into ones that code can subscribe to.
class AnimationEvents : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[AnimationEvents] ";

    engine::Event<> _OnAttack;
    engine::Event<> _OnStartAttack;
    engine::Event<> _OnFootStep;

    void OnAttack() { _OnAttack.Raise(); }
    void OnStartAttack() { _OnStartAttack.Raise(); }
    void OnFootStep() { _OnFootStep.Raise(); }

    BOOST_DESCRIBE_CLASS(AnimationEvents, (engine::Component), (OnAttack, OnStartAttack, OnFootStep), (), ())
};
