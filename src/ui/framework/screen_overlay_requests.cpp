/*
 * Turns the outcome of competing boolean requests into opening or ending one overlay, through a
 * setter and a getter handed to the base class. The getter asks the overlay itself, so no second
 * copy of its state is kept here.
 */
#include "ui/framework/screen_overlay_requests.h"

#include "ui/framework/screen_facade.h"

namespace VeltoEngine {

ScreenOverlayRequests::ScreenOverlayRequests(engine::Ref<ScreenBase> overlay, int requestIdFields)
    : BooleanStateRequests([overlay](bool state) { SetOverlayState(overlay, state); },
                           [overlay] { return GetOverlayState(overlay); }, false, requestIdFields) {}

void ScreenOverlayRequests::SetOverlayState(engine::Ref<ScreenBase> overlay, bool wantShowing) {
    // An overlay already in the wanted state is left alone, so a repeated request neither opens it
    // again nor ends its flow twice.
    if (!overlay || overlay->_pIsShowing() == wantShowing) return;
    if (wantShowing) return Facades<ScreenFacade>::Instance()->ShowPopupOverlay(overlay);
    overlay->EndFlow();
}

bool ScreenOverlayRequests::GetOverlayState(engine::Ref<ScreenBase> overlay) {
    return overlay && overlay->_pIsShowing();
}

}  // namespace VeltoEngine
