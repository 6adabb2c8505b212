#pragma once

#include "engine/core/event.h"

namespace VeltoEngine {

/// An event with a one-shot companion, whose handlers hear only the next raise.
template <class... Args>
class AutoEvent {
public:
    /// The ordinary handlers go first, so a one-shot that they subscribe is part of this raise.
    void OnEvent(Args... args) {
        _pOnEvent.Raise(args...);
        _pOnNextEvent.RaiseAndClear(args...);
    }

    engine::Event<Args...> _pOnEvent;
    engine::Event<Args...> _pOnNextEvent;
};

}  // namespace VeltoEngine
