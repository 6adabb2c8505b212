#pragma once

#include "engine/scene/component.h"

/// A marker component with no state. What characters do is in the classes derived from BehaviourBase.
class Behaviour : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Behaviour] ";

    BOOST_DESCRIBE_CLASS(Behaviour, (engine::Component), (), (), ())
};
