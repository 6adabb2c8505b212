/*
 * Counts up from a stored next value; after Reset() the same numbers are handed out again.
 */
#pragma once

namespace VeltoEngine {

/// Hands out 0, 1, 2, ...
class SimpleIntegerIdGenerator {
public:
    int _pNew() { return _next++; }
    void Reset() { _next = 0; }

private:
    int _next = 0;
};

}  // namespace VeltoEngine
