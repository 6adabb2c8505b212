/*
 * Covers and uncovers the screen by changing the alpha of one canvas group. OpenWithAlpha sets the
 * starting alpha before it opens the overlay, so no stale shade shows first. Only a finished fade
 * in calls EndFlow; a fade out leaves the overlay open at alpha 1.
 */
#include "ui/hud/screen_overlay_fade_to_black.h"

#include "engine/reflection/type_of.h"
#include "game/game_manager.h"
#include "ui/layout_parts.h"

namespace {

constexpr float FADE_SECONDS = 1;

}  // namespace

ENGINE_REGISTER(ScreenOverlayFadeToBlack);

void ScreenOverlayFadeToBlack::SetBlack() {
    OpenWithAlpha(1);
}

void ScreenOverlayFadeToBlack::FadeIn() {
    OpenWithAlpha(1);
    layout::Fade(_canvasGroup, 0, FADE_SECONDS).OnComplete(*this, [this] { EndFlow(); });
}

void ScreenOverlayFadeToBlack::FadeOut() {
    OpenWithAlpha(0);
    layout::Fade(_canvasGroup, 1, FADE_SECONDS);
}

void ScreenOverlayFadeToBlack::CreateFadeInIfNeeded() {
    if (!_canvasGroup || GameManager::IsAtHomeSafeArea()) return;
    if (!_pIsShowing()) OpenWithAlpha(0);
    // An overlay opened just above has alpha 0 and is left alone; one already showing at full
    // black fades in.
    if (_canvasGroup->Alpha() >= 1) FadeIn();
}

void ScreenOverlayFadeToBlack::OpenWithAlpha(float alpha) {
    if (!_canvasGroup) return;
    layout::SetAlpha(_canvasGroup, alpha);
    if (!_pIsShowing()) ShowPopupOverlay(*this);
}
