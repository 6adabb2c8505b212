/*
 * Turns a log level into a line type; for errors, ask while the engine is still logging that line.
 */
#include "debug/diagnostics/log_type.h"

#include "engine/core/guarded.h"

LogType CurrentLogType(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::MESSAGE: return LogType::MESSAGE;
        case engine::LogLevel::WARNING: return LogType::WARNING;
        case engine::LogLevel::ERROR: break;
    }
    return engine::IsReportingException() ? LogType::EXCEPTION : LogType::ERROR;
}
