#pragma once

#include <boost/describe.hpp>

enum class InitialisationState { WAITING_TO_START, INITIALISING, FINISHED };
BOOST_DESCRIBE_ENUM(InitialisationState, WAITING_TO_START, INITIALISING, FINISHED)

namespace VeltoEngine {

/// When a component initialises itself: on creation, on start, when told to, or as a start-up job.
enum class EInitializeType { AWAKE, START, MANUAL, INIT_FACADE };
BOOST_DESCRIBE_ENUM(EInitializeType, AWAKE, START, MANUAL, INIT_FACADE)

}  // namespace VeltoEngine
