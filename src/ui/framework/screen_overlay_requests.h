#pragma once

#include "framework/boolean_state_requests.h"

class ScreenBase;

namespace VeltoEngine {

/// Requests that decide whether one overlay screen is open as a popup.
class ScreenOverlayRequests : public BooleanStateRequests {
public:
    static constexpr const char* LOG_TAG = "[ScreenOverlayRequests] ";

    using BooleanStateRequests::BooleanStateRequests;
    explicit ScreenOverlayRequests(engine::Ref<ScreenBase> overlay, int requestIdFields = DEFAULT_ID_FIELDS);

    static void SetOverlayState(engine::Ref<ScreenBase> overlay, bool wantShowing);
    static bool GetOverlayState(engine::Ref<ScreenBase> overlay);
};

}  // namespace VeltoEngine
