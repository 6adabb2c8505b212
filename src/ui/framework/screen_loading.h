#pragma once

#include "ui/framework/screen_base.h"

/// What shows while the game starts. All there is to it is its layout.
class ScreenLoading : public ScreenBaseOf<ScreenLoading> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenLoading] ";

private:
    BOOST_DESCRIBE_CLASS(ScreenLoading, (ScreenBase), (), (), ())
};
