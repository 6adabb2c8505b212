/*
 * Fills a bar with the home raft's helper count against what the next level requires. Opening
 * draws the current figures and subscribes to the player's tile changes; a tile without the town
 * hall tag closes the popup, and exiting unsubscribes. OnAddHelper redraws from the raft's own
 * figures and adds a bounce and a sound.
 */
#include "ui/hud/screen_overlay_level_bar.h"

#include "audio/sound/audio_helper.h"
#include "characters/player/player.h"
#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "game/game_manager.h"
#include "game/voyage/raft.h"
#include "raft/tiles/tile.h"
#include "ui/effects/fade_in_up_and_out.h"

namespace {

constexpr float HELPER_BOUNCE = 0.91f;

}  // namespace

ENGINE_REGISTER(ScreenOverlayLevelBar);

void ScreenOverlayLevelBar::OnShowScreen() {
    GamePopup::OnShowScreen();
    const Raft& home = *GameManager::_pRaft();
    const int target = home.HelpersRequiredForNextLevel();
    // Returns before the subscription, so a popup with no further level to show never listens for
    // tile changes.
    if (target <= 0) return Close();
    SetProgress(home._helpersAtHomeRaftCount, target);
    Player::_OnTileChanged.Subscribe(this, &ScreenOverlayLevelBar::OnPlayerTileChanged);
}

void ScreenOverlayLevelBar::OnExitScreen() {
    GamePopup::OnExitScreen();
    Player::_OnTileChanged.UnsubscribeAll(this);
}

void ScreenOverlayLevelBar::OnPlayerTileChanged() {
    const auto player = GameManager::_pPlayer();
    if (!player) return;
    const auto tile = player->_pTileUnderFoot();
    // Having no tile underfoot counts as having left the town hall, while a missing player leaves
    // the popup open.
    if (!tile || !tile->HasTag(GlobalDefines::TAG_TOWNHALL)) Close();
}

void ScreenOverlayLevelBar::OnAddHelper() {
    const Raft& home = *GameManager::_pRaft();
    SetProgress(home._helpersAtHomeRaftCount, home.HelpersRequiredForNextLevel());
    layout::Bounce(_helperIcon, HELPER_BOUNCE);
    if (!_assignSfx.IsPlaying()) _assignSfx = AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_ASSIGN);
}

void ScreenOverlayLevelBar::SetProgress(int helperCount, int helperTarget) {
    const Raft& home = *GameManager::_pRaft();
    layout::SetText(_progressText, fmt::format("{} / {}", helperCount, helperTarget));
    layout::SetNumber(_currentLevelText, home._level);
    layout::SetNumber(_nextLevelText, home._level + 1);
    // OnAddHelper passes its target unchecked, so this also closes the popup when no further level
    // remains.
    if (helperTarget <= 0) {
        layout::SetFill(_progressBarImg, 0);
        return Close();
    }
    // One below the last level's need, so that the bar is never quite empty.
    const int start = home.HelpersRequiredForPrevLevel() - 1;
    // If the last level needed 5 helpers and the next needs 10, start is 4: 7 helpers fill 3 / 6,
    // or 0.5, and 5 helpers fill 1 / 6.
    layout::SetFill(_progressBarImg,
                    static_cast<float>(helperCount - start) / static_cast<float>(helperTarget - start));
}

void ScreenOverlayLevelBar::OnLevelUp() {
    if (const auto levelUpText = engine::FindInScene<FadeInUpandOut>()) levelUpText->Reset();
    engine::LogMessage("{} OnLevelUp", DEBUG_LOG_PREFIX);
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_HELPER_EXCITED);
}
