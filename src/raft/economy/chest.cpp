/*
 * Runs a chest from its arrival to its removal. OnStart picks the reward and fills either a
 * resource count or a list of coin values, and until that is done the trigger ignores the player.
 * Contact opens the shared popup for this chest, and Open starts the pay-out, which ends in
 * Remove. Two flags keep the stages apart: _isGivingRewards holds off removal while pieces are
 * still coming out, and _isRemoving blocks opening and a second removal. Each stage with waits in
 * it is a routine, so these flags must be set before the routine starts.
 */
#include "raft/economy/chest.h"

#include "audio/sound/audio_helper.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/object_pool.h"
#include "game/save_data.h"
#include "game/tuning/zephal_mapping.h"
#include "raft/economy/coin.h"
#include "raft/economy/currency_manager.h"
#include "raft/economy/resource_manager.h"
#include "raft/effects.h"
#include "raft/stations/sos_beacon.h"
#include "ui/popups/offers/screen_overlay_chest.h"

namespace tween = engine::tween;
using engine::Vec3;
using GlobalDefines::EResourceType;
using GlobalDefines::ERewardType;

namespace {

constexpr float DROP_HEIGHT = 50;
constexpr float REOPEN_SECONDS = 1;
constexpr float LID_SECONDS = 0.25f;
constexpr float SECONDS_PER_PIECE = 0.1f;
constexpr int BEACON_COIN_VALUE_WITHOUT_BEACON = 10;

void Show(engine::Ref<engine::SceneObject> prop, bool isShown) {
    if (prop) prop->SetActive(isShown);
}

}  // namespace

ENGINE_REGISTER(Chest);

void Chest::OnStart() {
    // The fall is played only for a chest that appears after the level has settled; others simply
    // stand in place.
    if (_visual && RaftEffects::HasLevelSettled()) StartRoutine(DropIn());
    if (GameManager::_pExists()) ChooseReward();
    PlayClip(_idleAnimation);
    GameManager::_OnGameStateChanged.Subscribe(this, &Chest::OnGameStateChanged);
}

void Chest::OnDestroy() {
    // A collider that is destroyed reports no exit.
    const auto popup = ScreenOverlayChest::_pInstance();
    // The popup is shared, so it is closed only if it belongs to this chest. It may already be
    // gone when the scene is torn down.
    if (popup && popup->_pChest() == this) CloseScreen();
}

void Chest::OnGameStateChanged(GameManager::EGameState state) {
    if (state == GameManager::EGameState::HELICOPTER_RESCUE) Remove();
}

void Chest::PlayClip(const std::string& clip) const {
    if (_clipPlayer) _clipPlayer->Play(clip);
}

void Chest::ChooseReward() {
    const auto reward = GameManager::_pInstance()->GetChestReward(GetTransform().Position(), _isBeaconChest);
    _rewardType = reward.rewardType;
    _rewardCurrency = reward.currencyType;
    if (_rewardType == ERewardType::RESOURCE) return FillWithResource(reward.resourceType);
    if (_rewardType == ERewardType::NONE || !_workbenchBonusCoin) return;

    _workbenchBonusCoin->SetActive(true);
    if (_rewardType == ERewardType::CURRENCY) {
        FillWithCoins();
    } else {
        FillWithBeaconCoins();
    }
}

void Chest::FillWithResource(EResourceType resourceType) {
    _rewardResource = resourceType;
    _rewardResourceTotal = GameManager::_pSaveData()._data._isFtueComplete
                               ? GameManager::ZephalMapping::Get().resource_chest_reward_amount
                               : GameManager::_pInstance()->_pNumChestResources();
    Show(_wood, resourceType == EResourceType::WOOD);
    Show(_rope, resourceType == EResourceType::ROPE);
    Show(_metal, resourceType == EResourceType::METAL);
}

void Chest::FillWithCoins() {
    // Inactive coins count too. A display with coins worth 5, 1 and 1 pays 7 in three pieces.
    for (const auto& coin : _workbenchBonusCoin->GetComponentsInChildren<Coin>(engine::Inactive::INCLUDE)) {
        engine::LogMessage("{} coin reward found {}", DEBUG_LOG_PREFIX, coin->Name());
        AddCoinReward(coin->_pMultiplier());
    }
    engine::LogMessage("{} coinRewards:{}", DEBUG_LOG_PREFIX, _coinRewards.size());
}

void Chest::FillWithBeaconCoins() {
    const int count = std::ssize(_workbenchBonusCoin->GetComponentsInChildren<Coin>(engine::Inactive::INCLUDE));
    const auto beacon = engine::FindInScene<SosBeacon>();
    for (int i = 0; i < count; ++i) {
        // Rounds up, so that the coins together cover the repair. A cost of 25 over 4 coins gives
        // 28 / 4 = 7 each, 28 in all. With no coins the loop doesn't run, so there is no division
        // by zero.
        AddCoinReward(beacon ? (beacon->_pCurrentRepairCost() + count - 1) / count : BEACON_COIN_VALUE_WITHOUT_BEACON);
    }
    engine::LogMessage("{}SOS_BEACON_COINS coinRewards:{}", DEBUG_LOG_PREFIX, _coinRewards.size());
}

// Keeps the list that is paid out and the total that is shown in step, so coin rewards should be
// added only through here.
void Chest::AddCoinReward(int value) {
    _coinRewards.push_back({value});
    _rewardCurrencyTotal += value;
}

engine::Routine Chest::DropIn() {
    _visual->SetLocalPosition(engine::UP * DROP_HEIGHT);
    co_await tween::LocalMoveY(*_visual, 0, 0.5f).SetEase(engine::Ease::LINEAR);
    // These three start together as the fall ends and are not awaited, so the bounce, the squash
    // and the twist overlap.
    tween::LocalJump(*_visual, Vec3(0), 2, 1, 0.5f).SetEase(engine::Ease::LINEAR);
    tween::PunchScale(*_visual, Vec3(0.1f), 0.5f);
    tween::PunchRotation(*_visual, engine::UP * 15.0f, 1);
    if (_pfx) _pfx->Play();
}

// Works on stay and not on enter, so a player who never steps away still gets the popup once the
// reward is chosen or the cooldown is over.
void Chest::OnTriggerStay(engine::Collider& other) {
    if (_isGivingRewards || _isRemoving || !other.HasTag(GlobalDefines::TAG_PLAYER)) return;
    // A chest that appears on top of the player is touched before it has been filled.
    if (_rewardType == ERewardType::NONE) return;
    // A cooldown begun at 12.0 seconds keeps the popup away until 13.0.
    if (engine::time::SinceStart() < _closedScreenTime + REOPEN_SECONDS) return;
    if (GameManager::_pGameState() == GameManager::EGameState::HELICOPTER_RESCUE) return;

    ScreenOverlayChest& popup = *ScreenOverlayChest::_pInstance();
    // A popup that is already up is left alone, whichever chest it belongs to.
    if (popup._pIsShowing()) return;
    popup._pChest(this);
    popup.Open();
}

void Chest::OnTriggerExit(engine::Collider& other) {
    if (other.HasTag(GlobalDefines::TAG_PLAYER)) CloseScreen();
}

void Chest::BeginCooldown() {
    _closedScreenTime = engine::time::SinceStart();
}

void Chest::CloseScreen() {
    ScreenOverlayChest::_pInstance()->Close();
}

void Chest::Open() {
    if (_isGivingRewards || _isRemoving) return;
    // Set here and not in the routine, so a second call can't start another pay-out during the
    // wait for the lid.
    _isGivingRewards = true;
    StartRoutine(GiveRewards());
}

void Chest::OnGiveRewardBegin() {
    // Never ends by itself; GiveRewards kills it after the last piece.
    tween::PunchScale(GetTransform(), Vec3(0.2f), 0.1f).SetLoops(engine::Tween::FOREVER, engine::Looping::YO_YO);
}

engine::Routine Chest::GiveRewards() {
    co_await engine::Seconds(LID_SECONDS);
    AudioHelper::PlaySfx(GlobalDefines::AUDIO_SFX_CHEST_OPEN);
    PlayClip(_openAnimation);
    co_await engine::Seconds(LID_SECONDS);
    OnGiveRewardBegin();

    // Iterates the member itself across waits, so nothing may change _coinRewards until the loop
    // is done. Three coins take 0.3 seconds, after 0.5 for the lid.
    for (const CoinReward reward : _coinRewards) {
        Vec3 offset = engine::random::InsideUnitSphere();
        // Puts z between -1 and -2, so coins always appear on the same side and clear of the
        // chest's centre. A random z of 0.4 becomes -1.4.
        offset.z = -(std::abs(offset.z) + 1);
        CurrencyManager::AddCoin(GetTransform().Position() + engine::UP + offset, reward.value);
        co_await engine::Seconds(SECONDS_PER_PIECE);
    }
    _coinRewards.clear();
    for (int i = 0; i < _rewardResourceTotal; ++i) {
        const Vec3 from = GetTransform().Position() + engine::UP + engine::random::InsideUnitSphere();
        ResourceManager::AddResource(_rewardResource, 1, from);
        co_await engine::Seconds(SECONDS_PER_PIECE);
    }

    for (const auto& prop : {_wood, _rope, _metal, _workbenchBonusCoin}) Show(prop, false);
    // Stops the endless punch before ShrinkAway scales the same transform.
    tween::Kill(GetTransform());
    // Must be cleared before Remove, which does nothing while it is set.
    _isGivingRewards = false;
    Remove();
}

void Chest::Remove() {
    // A call during the pay-out is dropped, not queued; GiveRewards calls Remove itself when it
    // finishes.
    if (_isGivingRewards || _isRemoving) return;
    _isRemoving = true;
    StartRoutine(ShrinkAway());
}

engine::Routine Chest::ShrinkAway() {
    const auto puff = ObjectPool::AllocateImpactPfxFromPool(GetTransform().Position(), {}, GetTransform());
    co_await tween::PunchRotation(GetTransform(), engine::UP * 45.0f, 0.5f);
    co_await tween::Scale(GetTransform(), 0.0f, 0.5f);
    if (puff) {
        // The pool takes it back a frame later, and the chest's scale is 0 by now.
        puff->GetTransform().SetParent(nullptr, engine::Keep::LOCAL_POSE);
        ObjectPool::ReturnImpactPfxToPool(puff, 0);
    }
    // Told while the chest still exists, so the manager gets a valid pointer.
    if (GameManager::_pExists()) GameManager::_pInstance()->OnChestRemoved(this);
    engine::Destroy(Owner());
}
