/*
 * Turns requests from the game flow into calls on shared screen instances. Open and End first
 * check whether the screen is showing, so asking twice does no harm, and the cues for loading and
 * for both bars open and end through them. The HUD and the black overlay are driven directly.
 */
#include "game/hud_cues.h"

#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "ui/framework/screen_facade.h"
#include "ui/framework/screen_loading.h"
#include "ui/hud/screen_game.h"
#include "ui/hud/screen_overlay_fade_to_black.h"
#include "ui/hud/screen_overlay_goals_progress_bar.h"
#include "ui/hud/screen_overlay_level_bar.h"

namespace hud_cues {

bool IsShowing(engine::Ref<ScreenBase> screen) {
    return screen && screen->_pIsShowing();
}

void Open(engine::Ref<ScreenBase> popup) {
    if (popup && !popup->_pIsShowing()) Facades<ScreenFacade>::Instance()->ShowPopupOverlay(popup);
}

void End(engine::Ref<ScreenBase> screen) {
    if (IsShowing(screen)) screen->EndFlow();
}

void ShowHud() {
    const auto hud = ScreenGame::_pInstance();
    if (!hud->_pIsShowing()) Facades<ScreenFacade>::Instance()->ShowScreen(hud, false, true);
    // Runs even when the HUD was already showing, since HideHud turns off only the content and
    // doesn't end the screen.
    hud->ToggleContent(true);
}

void HideHud() {
    if (const auto hud = ScreenGame::_pInstance(); IsShowing(hud)) hud->ToggleContent(false);
}

void EndLoading() {
    End(ScreenLoading::_pInstance());
}

void FadeToBlack() {
    ScreenOverlayFadeToBlack::_pInstance()->FadeOut();
}

void ClearBlack() {
    if (const auto black = ScreenOverlayFadeToBlack::_pInstance(); IsShowing(black)) black->FadeIn();
}

void SetBlack() {
    if (const auto black = ScreenOverlayFadeToBlack::_pInstance(); IsShowing(black)) black->SetBlack();
}

void OpenGoalsBar() {
    Open(ScreenOverlayGoalsProgressBar::_pInstance());
    // Filling the bar needs the raft, which is reached through GameManager, so before that is
    // initialised the bar only opens.
    if (GameManager::_pIsInitialised()) GameManager::_pRaft()->UpdateGoalUI();
}

void EndGoalsBar() {
    End(ScreenOverlayGoalsProgressBar::_pInstance());
}

void OpenLevelBar() {
    Open(ScreenOverlayLevelBar::_pInstance());
}

void RefreshLevelBar() {
    const engine::Ref<Raft> home = GameManager::_pRaft();
    ScreenOverlayLevelBar::_pInstance()->SetProgress(home->_helpersAtHomeRaftCount,
                                                     home->HelpersRequiredForNextLevel());
}

void EndLevelBar() {
    End(ScreenOverlayLevelBar::_pInstance());
}

}  // namespace hud_cues
