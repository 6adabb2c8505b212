/*
 * Keeps the answer about a survivor, cleared on showing so that an old one is never read again.
 */
#include "ui/popups/voyage/screen_overlay_save_helper.h"

#include "engine/reflection/type_of.h"

ENGINE_REGISTER(ScreenOverlaySaveHelper);

void ScreenOverlaySaveHelper::OnShowScreen() {
    GamePopup::OnShowScreen();
    _decision = EDecision::NONE;
}

void ScreenOverlaySaveHelper::Decide(EDecision decision) {
    _decision = decision;
    Close();
}
