#pragma once

#include <string>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/render/effects/particle_system.h"
#include "game/game_manager.h"
#include "game/global_defines.h"

/// A reward chest. It offers its popup to the player who stands by it, pays out piece by piece and shrinks away.
class Chest : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[Chest] ";

    /// What one coin of the display pays.
    struct CoinReward {
        int value = 1;
    };

    GlobalDefines::ERewardType _pRewardType() const { return _rewardType; }
    GlobalDefines::EResourceType _pRewardResource() const { return _rewardResource; }
    GlobalDefines::ECurrencyType _pRewardCurrency() const { return _rewardCurrency; }
    int _pResourceAmount() const { return _rewardResourceTotal; }
    int _pCurrencyAmount() const { return _rewardCurrencyTotal; }
    const std::string& _pAdPlacementID() const { return _adPlacementID; }
    bool _pIsBeaconChest() const { return _isBeaconChest; }

    /// Pays the reward and then removes the chest.
    void Open();
    /// A pay-out under way is finished first.
    void Remove();
    /// Keeps the popup from reopening for a moment.
    void BeginCooldown();
    void CloseScreen();
    void SetAdvertChest_WorkbenchSA() { _adPlacementID = "sa_coins"; }
    void OnGiveRewardBegin();

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnGameStateChanged(GameManager::EGameState state);

    void ChooseReward();
    void FillWithResource(GlobalDefines::EResourceType resourceType);
    void FillWithCoins();
    void FillWithBeaconCoins();
    void AddCoinReward(int value);
    void PlayClip(const std::string& clip) const;

    engine::Routine DropIn();
    engine::Routine GiveRewards();
    engine::Routine ShrinkAway();

    engine::Ref<engine::Transform> _visual;
    engine::Ref<engine::ParticleSystem> _pfx;
    engine::Ref<engine::ClipPlayer> _clipPlayer;
    std::string _openAnimation;
    std::string _idleAnimation;
    /// The coin display, whose child coins say what a coin chest pays.
    engine::Ref<engine::SceneObject> _workbenchBonusCoin;
    engine::Ref<engine::SceneObject> _wood;
    engine::Ref<engine::SceneObject> _rope;
    engine::Ref<engine::SceneObject> _metal;
    std::string _adPlacementID;
    bool _isBeaconChest = false;

    double _closedScreenTime = 0;
    GlobalDefines::EResourceType _rewardResource = GlobalDefines::EResourceType::WOOD;
    GlobalDefines::ECurrencyType _rewardCurrency = GlobalDefines::ECurrencyType::COIN;
    GlobalDefines::ERewardType _rewardType = GlobalDefines::ERewardType::NONE;
    std::vector<CoinReward> _coinRewards;
    int _rewardCurrencyTotal = 0;
    int _rewardResourceTotal = 0;
    bool _isGivingRewards = false;
    bool _isRemoving = false;

    BOOST_DESCRIBE_CLASS(Chest, (engine::Component), (), (),
                         (_visual, _pfx, _clipPlayer, _openAnimation, _idleAnimation, _workbenchBonusCoin, _wood, _rope,
                          _metal, _adPlacementID, _isBeaconChest))
};
