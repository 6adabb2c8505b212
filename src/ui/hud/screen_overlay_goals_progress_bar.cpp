/*
 * Draws a goal's progress, completion and reward, each part set by its own call. SetProgress
 * clamps the count, writes the text and the fill, then runs either the bounce and sound of a step
 * or the shake and sound of completion. The counts are not stored, so the caller passes both of
 * them each time.
 */
#include "ui/hud/screen_overlay_goals_progress_bar.h"

#include <fmt/format.h>

#include "audio/sound/audio_helper.h"
#include "characters/character_base.h"
#include "engine/reflection/type_of.h"
#include "game/game_manager.h"
#include "ui/hud/screen_game.h"

namespace {

constexpr float FADE_IN_SECONDS = 0.75f;
constexpr float PROGRESS_BOUNCE = 0.91f;
constexpr float SHAKE_INTENSITY = 1.25f;
constexpr float SHAKE_SECONDS = 0.5f;
constexpr float SHAKE_FREQUENCY = 5;

}  // namespace

ENGINE_REGISTER(ScreenOverlayGoalsProgressBar);

engine::Vec3 ScreenOverlayGoalsProgressBar::_pCoinRewardStartPosition() const {
    return _coinsRewardRect ? _coinsRewardRect->GetTransform().Position() : GameManager::_pPlayer()->_pPosition();
}

void ScreenOverlayGoalsProgressBar::ToggleContent(bool show) {
    if (!show) return layout::SetAlpha(_panelCanvas, 0);
    // A request to show while the HUD is absent or its content is hidden is dropped, not queued,
    // so it has to be made again later.
    const auto hud = ScreenGame::_pInstance();
    if (hud && hud->_pContentVisible()) layout::Fade(_panelCanvas, 1, FADE_IN_SECONDS);
}

void ScreenOverlayGoalsProgressBar::SetBarBackgroundVisible(bool visible) {
    layout::SetActive(_progressBarBackground, visible);
    if (visible) return;
    // Hiding also clears the text and the fill, so the bar does not come back with the last goal's
    // numbers.
    layout::SetText(_progressText, "");
    layout::SetFill(_progressBarImg, 0);
}

void ScreenOverlayGoalsProgressBar::SetRewardReactVisible(bool visible) {
    layout::SetActive(_rewardReactIcon, visible);
}

void ScreenOverlayGoalsProgressBar::SetRewardSequenceVisible(bool visible, int rewardAmount) {
    layout::SetText(_rewardAmountText, fmt::format("+{}", rewardAmount));
    layout::SetActive(_rewardAmountText, visible);
    layout::SetActive(_coinIcon, visible);
}

void ScreenOverlayGoalsProgressBar::SetComplete(bool complete) {
    layout::SetActive(_completeText, complete);
}

void ScreenOverlayGoalsProgressBar::SetProgress(int current, int target) {
    current = std::min(current, target);
    layout::SetText(_progressText, target != 0 ? fmt::format("{} / {}", current, target) : "FIX SOS BEACON");
    // The test for 0 avoids dividing by it. Otherwise 3 of 4 fills 0.75, and 7 of 5 was clamped
    // above to 5 of 5, which fills exactly 1.
    layout::SetFill(_progressBarImg, target != 0 ? static_cast<float>(current) / static_cast<float>(target) : 0);
    current < target ? OnGoalProgress() : OnGoalComplete();
}

void ScreenOverlayGoalsProgressBar::SetGoalText(std::string_view txt) {
    layout::SetText(_goalText, txt);
}

void ScreenOverlayGoalsProgressBar::OnGoalProgress() {
    layout::Bounce(_rewardReactIcon, PROGRESS_BOUNCE);
    // The handle is kept so that quick successive steps do not stack the sound; a new one starts
    // once the last has ended.
    if (!_progressSfx.IsPlaying())
        _progressSfx = AudioHelper::PlaySfxIncreasePitch(GlobalDefines::AUDIO_SFX_COIN_SPEND);
}

void ScreenOverlayGoalsProgressBar::OnGoalComplete() {
    GameManager::ShakeCamera(SHAKE_INTENSITY, SHAKE_SECONDS, SHAKE_FREQUENCY);
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_CHEST_OPEN);
}
