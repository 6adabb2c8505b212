#pragma once

#include <boost/describe.hpp>

#include "engine/core/log.h"

/// What a line of the engine's log is, as the diagnostics' log sinks see it. The engine logs a caught exception as an
/// error, and has no asserts; its lines carry no stack trace.
enum class LogType { ERROR, ASSERT, WARNING, MESSAGE, EXCEPTION };
BOOST_DESCRIBE_ENUM(LogType, ERROR, ASSERT, WARNING, MESSAGE, EXCEPTION)

/// The type of the line that the engine is logging now, at `level`: for a listener of engine::OnLog.
LogType CurrentLogType(engine::LogLevel level);
