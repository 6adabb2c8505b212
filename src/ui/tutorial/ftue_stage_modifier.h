#pragma once

#include "engine/scene/component.h"

/// Owns the tutorial's hint type. Pickups and tiles show their own arrow only while theirs is the one wanted.
class FtueStageModifier : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[FtueStageModifier] ";

    enum class EFtueStageType { NONE, SAFEHAVEN, RESOURCE, TILES, WHEEL };
    BOOST_DESCRIBE_NESTED_ENUM(EFtueStageType, NONE, SAFEHAVEN, RESOURCE, TILES, WHEEL)

private:
    BOOST_DESCRIBE_CLASS(FtueStageModifier, (engine::Component), (), (), ())
};
