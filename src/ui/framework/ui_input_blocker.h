#pragma once

#include "framework/boolean_state_requests.h"

namespace engine {
class EventSystem;
}

namespace VeltoEngine {

/// Switches the event system off for as long as any requester asks for it.
class UIInputBlocker {
public:
    static constexpr const char* LOG_TAG = "[UIInputBlocker] ";

    static bool _pIsInputBlocked() { return static_cast<bool>(_blockedEventSystem); }
    static void RequestInputBlocked(bool wantBlocked, BooleanStateRequests::Source requester,
                                    int priority = BooleanStateRequests::DEFAULT_PRIORITY);
    /// Carries out what the requests decide.
    static void SetInputBlocked(bool wantBlocked);

private:
    static BooleanStateRequests& _blockRequests();

    static inline engine::Ref<engine::EventSystem> _blockedEventSystem;
};

}  // namespace VeltoEngine
