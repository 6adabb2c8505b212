#pragma once

/// Takes the place of the engine's log calls where logging is switched off, and drops whatever it is given: point a
/// logging alias at it to silence those calls.
class NoDebugLogger {
public:
    NoDebugLogger() = delete;

    template <class... Arguments>
    static void Log(const Arguments&... /*messageAndContext*/) {}
    template <class... Arguments>
    static void LogWarning(const Arguments&... /*messageAndContext*/) {}
    template <class... Arguments>
    static void LogError(const Arguments&... /*messageAndContext*/) {}
};
