#pragma once

#include <vector>

#include "ui/layout_parts.h"
#include "ui/popups/game_popup.h"

/// Upgrades the player's bat for coins.
class ScreenOverlayArmory : public GamePopupOf<ScreenOverlayArmory> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayArmory] ";

    void Load();
    /// Puts the bat's level into the game's record, and writes that.
    void Save();
    void RefreshUI(bool updateText);
    /// False at the last level, or when the coins fall short.
    bool UpgradeWeapon();
    engine::Routine UpgradeBatAnim();

    void OnBtnUpgrade();
    void OnBtnClose();

private:
    void OnCreate() override;
    void OnShowScreen() override;
    void OnExitScreen() override;
    bool HidesStick() const override { return false; }
    /// 0 at the last level.
    int UpgradeCost() const;
    void SpawnUpgradeEffect(engine::Transform& player);

    std::vector<engine::Ref<engine::Texture>> batIcons;
    /// The price of upgrading from each level.
    std::vector<int> _costForLevel;
    engine::Ref<engine::Image> _batImg;
    engine::Ref<engine::Text> _costText;
    engine::Ref<engine::Text> _damageText;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::SceneObject> _upgradeButtonObj;
    engine::Ref<engine::SceneObject> _upgradeFX;

    int _batUpgradeLvl = 0;
    engine::Ref<engine::SceneObject> _fx;

    BOOST_DESCRIBE_CLASS(ScreenOverlayArmory, (GamePopup), (OnBtnUpgrade, OnBtnClose), (),
                         (batIcons, _costForLevel, _batImg, _costText, _damageText, _levelText, _upgradeButtonObj,
                          _upgradeFX))
};
