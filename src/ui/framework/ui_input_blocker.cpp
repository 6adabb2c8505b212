/*
 * Applies the outcome of the block requests by disabling the current event system, and remembers
 * which one it was. That reference is also the blocked state that the requests read back.
 */
#include "ui/framework/ui_input_blocker.h"

#include "engine/canvas/events/event_system.h"
#include "engine/core/log.h"

namespace VeltoEngine {

BooleanStateRequests& UIInputBlocker::_blockRequests() {
    // Built on the first request, so it does not depend on the initialization order of other
    // statics.
    static BooleanStateRequests requests(SetInputBlocked, _pIsInputBlocked);
    return requests;
}

void UIInputBlocker::RequestInputBlocked(bool wantBlocked, BooleanStateRequests::Source requester, int priority) {
    _blockRequests().RequestState(wantBlocked, requester, priority);
}

void UIInputBlocker::SetInputBlocked(bool wantBlocked) {
    if (wantBlocked) {
        const engine::Ref<engine::EventSystem> current = engine::EventSystem::Current();
        if (!current) return engine::LogError("{}SetInputBlocked: No current EventSystem", LOG_TAG);
        // Unblocking has to enable this same event system again, not whichever is current by then.
        _blockedEventSystem = current;
        current->SetEnabled(false);
    } else {
        if (!_blockedEventSystem) return engine::LogError("{}SetInputBlocked: No blocked EventSystem", LOG_TAG);
        std::exchange(_blockedEventSystem, nullptr)->SetEnabled(true);
    }
}

}  // namespace VeltoEngine
