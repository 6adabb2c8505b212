/*
 * Sells bat upgrades for coins and plays each one as a timed animation. The level is loaded from
 * the save record into a working copy, which UpgradeWeapon raises and Save writes back, during the
 * animation and on save events. That level indexes both the costs and the icons, so the two lists
 * need an entry for each level. Leaving the screen puts the bat away, removes the effect and
 * returns the camera to FOLLOW.
 */
#include "ui/popups/home/screen_overlay_armory.h"

#include <fmt/format.h>

#include "audio/haptics/haptic_manager.h"
#include "audio/sound/audio_helper.h"
#include "characters/player/player.h"
#include "engine/animation/animator.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "game/game_manager.h"
#include "game/save_data.h"
#include "raft/economy/currency_manager.h"
#include "services/analytics/project_analytics_facade.h"
#include "storage/save_data/save_data_facade.h"

using engine::Ref;
using engine::Seconds;
using namespace GlobalDefines;

namespace {

constexpr float EFFECT_HEIGHT = 0.5f;
constexpr float EFFECT_RISE_SECONDS = 0.618f;
constexpr float EFFECT_SCALE = 6;
constexpr float EFFECT_GROW_SECONDS = 0.5f;

// The upgrade's poses, in seconds.
constexpr float RAISE_BAT = 0.82f;
constexpr float ADMIRE_BAT = 0.618f;
constexpr float SWING_BAT = 1.75f;
constexpr float LOWER_BAT = 0.25f;

}  // namespace

ENGINE_REGISTER(ScreenOverlayArmory);

void ScreenOverlayArmory::OnCreate() {
    GamePopup::OnCreate();
    Load();
    VeltoEngine::SaveData::SaveDataFacade::_pOnSave().Subscribe(this, &ScreenOverlayArmory::Save);
}

void ScreenOverlayArmory::Load() {
    // With costs of 100, 250 and 0 the last level is 2, so a stored 7 loads as 2. The list needs
    // at least one entry for the range to be valid.
    const int lastLevel = static_cast<int>(_costForLevel.size()) - 1;
    _batUpgradeLvl = engine::Clamp(GameManager::_pSaveData()._data._armoryBatLevel, 0, lastLevel);
}

void ScreenOverlayArmory::Save() {
    auto& record = GameManager::_pSaveData();
    // This must compare before the record is overwritten. A record at 1 and a level of 2 report 2,
    // and the next Save finds them equal and reports nothing.
    if (record._data._armoryBatLevel < _batUpgradeLvl) ProjectAnalyticsFacade::OnPlayerUpgradeAttack(_batUpgradeLvl);
    record._data._armoryBatLevel = _batUpgradeLvl;
    // In a save event the record has had its own turn by now.
    record.Save();
}

void ScreenOverlayArmory::OnShowScreen() {
    GamePopup::OnShowScreen();
    RefreshUI(true);
}

void ScreenOverlayArmory::OnExitScreen() {
    GamePopup::OnExitScreen();
    if (const auto player = GameManager::_pPlayer().As<Player>()) player->EquipBat(false);
    engine::Destroy(_fx);
    GameManager::SwitchCamera(GameManager::ECamera::FOLLOW);
}

int ScreenOverlayArmory::UpgradeCost() const {
    // The zero in the last entry is what stops UpgradeWeapon from raising the level past the end,
    // where at() would throw.
    return _costForLevel.at(_batUpgradeLvl);
}

void ScreenOverlayArmory::RefreshUI(bool /*updateText*/) {
    const int cost = UpgradeCost();
    layout::SetActive(_upgradeButtonObj, cost != 0);
    layout::SetText(_costText, cost != 0 ? std::to_string(cost) : "---");
    layout::SetSprite(_batImg, batIcons.at(_batUpgradeLvl));
    // Levels count from 0 but are shown from 1, so level 2 reads as "Damage: 3" and "Lvl 3".
    layout::SetText(_damageText, fmt::format("Damage: {}", _batUpgradeLvl + 1));
    layout::SetText(_levelText, fmt::format("Lvl {}", _batUpgradeLvl + 1));
}

bool ScreenOverlayArmory::UpgradeWeapon() {
    const int cost = UpgradeCost();
    // Both refusals come before any coins are taken. At a cost of 250, 250 coins are enough and
    // 249 are not.
    if (cost == 0 || CurrencyManager::_pCoins() < cost) return false;
    HapticManager::DoHaptic(eHapticType::SELECTION);
    CurrencyManager::DeductCoins(cost);
    ++_batUpgradeLvl;
    RefreshUI(true);
    return true;
}

// The poses last 0.82 + 0.618 + 1.75 + 0.25 = 3.438 seconds, and each step turns off the flag of
// the pose before it.
engine::Routine ScreenOverlayArmory::UpgradeBatAnim() {
    const Ref<Player> player = GameManager::_pPlayer().As<Player>();
    if (!player) co_return;
    const Ref<engine::Animator> animator = player->_pAnimator();

    player->EquipBat(true);
    SpawnUpgradeEffect(player->GetTransform());
    animator->SetBool(ANIM_IS_UPGRADING_BAT, true);
    co_await Seconds(RAISE_BAT);

    animator->SetBool(ANIM_IS_UPGRADING_BAT, false);
    animator->SetBool(ANIM_IS_IDLE_WITH_BAT, true);
    co_await Seconds(ADMIRE_BAT);

    // The level was raised before the routine began, and is written here some 1.44 seconds in,
    // unless a save event has already done so.
    Save();
    player->EquipBat(true);
    AudioHelper::PlaySfx(AUDIO_SFX_WHOOSH);
    animator->SetBool(ANIM_IS_ATTACKING_WITH_BAT, true);
    animator->SetBool(ANIM_IS_IDLE_WITH_BAT, false);
    co_await Seconds(SWING_BAT);

    animator->SetBool(ANIM_IS_ATTACKING_WITH_BAT, false);
    co_await Seconds(LOWER_BAT);

    player->EquipBat(false);
    co_await engine::EndOfFrame();
    GameManager::SwitchCamera(GameManager::ECamera::FOLLOW);
}

void ScreenOverlayArmory::SpawnUpgradeEffect(engine::Transform& player) {
    if (!_upgradeFX) return;
    // The last effect goes first, so repeated upgrades do not pile effects up on the player.
    engine::Destroy(_fx);
    _fx = engine::Instantiate(*_upgradeFX, {.parent = player});
    engine::tween::MoveY(_fx->GetTransform(), EFFECT_HEIGHT, EFFECT_RISE_SECONDS);
    engine::tween::Scale(_fx->GetTransform(), EFFECT_SCALE, EFFECT_GROW_SECONDS);
}

void ScreenOverlayArmory::OnBtnUpgrade() {
    PlayClick();
    if (UpgradeWeapon()) StartRoutine(UpgradeBatAnim());
}

void ScreenOverlayArmory::OnBtnClose() {
    PlayClick();
    Close();
}
