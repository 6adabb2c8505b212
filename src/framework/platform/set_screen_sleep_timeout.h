#pragma once

#include "engine/scene/component.h"

/// Sets, on creation, how soon the screen may sleep.
class SetScreenSleepTimeout : public engine::Component {
public:
    /// Any other value is a number of seconds.
    enum class ESleepTimeout { NEVER_SLEEP = -1, SYSTEM_SETTING = -2 };
    BOOST_DESCRIBE_NESTED_ENUM(ESleepTimeout, NEVER_SLEEP, SYSTEM_SETTING)

private:
    void OnCreate() override;

    ESleepTimeout _sleepTimeout = ESleepTimeout::SYSTEM_SETTING;

    BOOST_DESCRIBE_CLASS(SetScreenSleepTimeout, (engine::Component), (), (), (_sleepTimeout))
};
