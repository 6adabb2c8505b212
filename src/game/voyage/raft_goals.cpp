/*
 * Runs a raft's goals one after another, from putting them in order to paying for them. SetupGoals
 * sorts the list, and StartCurrentGoal hands the current entry to Initialise, which subscribes it
 * to game events where its type needs them. Progress leads through Advance to OnCompleteGoal,
 * whose sequence celebrates, pays the coins, saves the next index and starts the next goal. Once
 * the index runs past the list, a beacon placeholder takes over. _currentRaftGoal points into
 * _raftGoals, so the list must not be reordered while a goal is running.
 */
#include <algorithm>

#include "characters/character_base.h"
#include "engine/core/log.h"
#include "engine/math/scalar.h"
#include "engine/reflection/enum_text.h"
#include "game/tuning/zephal_mapping.h"
#include "game/voyage/raft.h"
#include "raft/economy/currency_manager.h"
#include "raft/economy/resource_manager.h"
#include "raft/tiles/tile.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/effects/react_bounce.h"
#include "ui/hud/screen_game.h"
#include "ui/hud/screen_overlay_goals_progress_bar.h"

using namespace GlobalDefines;
using engine::Ref;
using engine::Routine;
using engine::Seconds;
using VeltoEngine::SaveData::SaveDataFacade;
using EGoalType = Raft::Goal::EGoalType;

namespace {

// The coins of a reward follow each other ever faster.
constexpr float FIRST_COIN_INTERVAL = 0.25f;
constexpr float COIN_INTERVAL_FACTOR = 0.82f;
// This floor takes over at the eighth coin, where 0.25 * 0.82^7 has fallen to about 0.0623.
constexpr float MIN_COIN_INTERVAL = 0.0625f;

// Looked up at each use instead of being kept, since the routines below pause between uses and the
// overlay may change meanwhile.
Ref<ScreenOverlayGoalsProgressBar> Bar() {
    return ScreenOverlayGoalsProgressBar::_pInstance();
}

int CountLockedTiles() {
    return static_cast<int>(std::ssize(GameManager::_pTiles())) - GameManager::NumTilesUnlocked();
}

/// Scales the reward for collecting a resource by how often it drops.
int RewardFactor(EResourceType type) {
    if (type == EResourceType::WOOD) return 1;
    const auto& tuning = GameManager::ZephalMapping::Get();
    const int weight =
        type == EResourceType::METAL ? tuning.percent_metal_drop_weight : tuning.percent_rope_drop_weight;
    const int total =
        tuning.percent_wood_drop_weight + tuning.percent_metal_drop_weight + tuning.percent_rope_drop_weight;
    return engine::RoundToInt((static_cast<float>(weight) / static_cast<float>(total) + 1) / 2);
}

}  // namespace

void Raft::Goal::Initialise(Raft& raft) {
    // Drops whatever is still subscribed under this raft first, so that one event cannot be
    // counted by two goals or twice by the same one.
    OnGoalComplete(raft);
    _currentValue = 0;
    // Kept at 1 or more because OnCompleteGoal ignores a goal without a reward: 3 coins at a
    // multiplier of 0.1 would round to 0.
    _rewardValue = std::max(
        1, engine::RoundToInt(static_cast<float>(_rewardValue) * GameManager::GetGoalRewardMultiplierForRaft()));

    switch (_type) {
        case EGoalType::COLLECT_RESOURCE:
            ResourceManager::_OnResourceChanged.Subscribe(
                &raft, [this](EResourceType type, int delta) { OnResourceChanged(type, delta); });
            break;
        // Survivors saved before the goal began count too, but not beyond the target: 5 saved
        // against a target of 3 starts at 3.
        case EGoalType::SAVE_SURVIVORS: _currentValue = std::min(_targetValue, _helpersSavedCount); break;
        case EGoalType::EXPAND_RAFT:
            // The target cannot exceed what is left to build: with 2 locked tiles, a target of 5
            // becomes 2.
            if (const int locked = CountLockedTiles(); locked > 0) {
                _targetValue = std::min(_targetValue, locked);
            } else {
                // With nothing left to unlock the goal counts as met, and the check after the
                // switch completes it.
                _currentValue = _targetValue;
            }
            Tile::_OnAnyTileUnlocked_SurvivesLevelLoad.Subscribe(&raft, [this](auto&&, bool) { OnAnyTileUnlocked(); });
            break;
        // Returns past the completion check, so a beacon goal is never completed from here.
        case EGoalType::SOS_BEACON: return;
    }
    if (_currentValue >= _targetValue) raft.OnCompleteGoal();
}

void Raft::Goal::OnGoalComplete(Raft& raft) const {
    ResourceManager::_OnResourceChanged.UnsubscribeAll(&raft);
    Tile::_OnAnyTileUnlocked_SurvivesLevelLoad.UnsubscribeAll(&raft);
}

void Raft::Goal::OnResourceChanged(EResourceType resourceType, int delta) {
    // Only gains count. Spending the resource does not take progress back.
    if (delta > 0 && resourceType == _targetResourceCollectionType) Advance(delta);
}

void Raft::Goal::OnAnyTileUnlocked() {
    // Tiles unlocked after the target is reached, such as during the celebration, leave the count
    // alone.
    if (_currentValue < _targetValue) Advance(1);
}

void Raft::Goal::OnSaveHelper() {
    if (_type == EGoalType::SAVE_SURVIVORS) Advance(1);
}

void Raft::Goal::OnRepairSOSBeacon(int cost) {
    if (_type != EGoalType::SOS_BEACON) return;
    // The cost replaces the value instead of adding to it, and completion is not checked here.
    _currentValue = cost;
    GameManager::_pRaft()->UpdateGoalUI();
}

void Raft::Goal::Advance(int amount) {
    const Ref<Raft> raft = GameManager::_pRaft();
    _currentValue += amount;
    // One gain can overshoot the target, as when 3 more arrive at 9 of 10, hence the test for at
    // least the target.
    if (_currentValue >= _targetValue) raft->OnCompleteGoal();
    raft->UpdateGoalUI();
}

void Raft::SetupGoals() {
    using Tuning = GameManager::ZephalMapping;
    const auto ids = Tuning::At(Tuning::Get().raft_goal_ids, GameManager::_p_CurrentRaftIndex() - 1, {});
    for (int i = 0; i < std::ssize(_raftGoals); ++i) {
        // A goal without an id in the tuning gets the largest int and so sorts behind those with
        // smaller ids. With ids 2 and 1 for three goals, the order becomes second, first, third.
        _raftGoals[i]._pID = Tuning::At(ids, i, std::numeric_limits<int>::max());
    }
    // Stable, so that goals with equal ids keep their listed order. It has to come before
    // StartCurrentGoal, which takes a pointer to an element and lets event handlers capture it.
    std::ranges::stable_sort(_raftGoals, {}, &Goal::_pID);
    StartCurrentGoal();
}

void Raft::StartCurrentGoal() {
    // Before the goal starts, since one that is already met begins its own sequence.
    _goalSequenceInProgress = false;
    const bool isLeft = _currentGoalIndex >= 0 && _currentGoalIndex < std::ssize(_raftGoals);
    if (Bar()) {
        Bar()->SetBarBackgroundVisible(true);
        Bar()->SetRewardReactVisible(isLeft);
    }
    if (isLeft) {
        // Set before Initialise, which may call OnCompleteGoal at once for a goal that is already
        // met, and that does nothing without a current goal.
        _currentRaftGoal = &_raftGoals[_currentGoalIndex];
        _currentRaftGoal->Initialise(*this);
        UpdateDisplayText();
    } else {
        // The placeholder is not passed to Initialise, so it subscribes to nothing.
        _beaconPlaceholder._type = EGoalType::SOS_BEACON;
        _currentRaftGoal = &_beaconPlaceholder;
        ResetSavedHelperCount();
    }
    UpdateGoalUI();
}

void Raft::OnCompleteGoal() {
    // May be called again for a goal that is already met, since further progress can report it
    // once more. The flag keeps a second sequence from paying the reward twice.
    if (_currentRaftGoal && !_goalSequenceInProgress && _currentRaftGoal->_rewardValue > 0 &&
        ScreenGame::_pInstance()->_pContentVisible()) {
        StartRoutine(GoalCompleteSequence());
    }
}

Routine Raft::GoalCompleteSequence() {
    _goalSequenceInProgress = true;
    // Unsubscribes before the first wait, so that resources and tiles gained during the
    // celebration no longer reach this goal.
    _currentRaftGoal->OnGoalComplete(*this);
    co_await Seconds(1);
    co_await CelebrateGoal();
    // Tested again because ClearCurrentGoal can reset the pointer during the waits above.
    if (_currentRaftGoal) co_await PayGoalReward(_currentRaftGoal->_rewardValue);

    if (Bar()) {
        Bar()->SetRewardSequenceVisible(false, 0);
        Bar()->ToggleContent(false);
    }
    co_await Seconds(1);

    if (Bar()) Bar()->ToggleContent(true);
    // Increments first, so the save receives the index of the next goal, and only after the coins
    // have been paid.
    SaveDataFacade::SetInt(SK_CURRENT_GOAL_INDEX, ++_currentGoalIndex);
    StartCurrentGoal();
}

Routine Raft::CelebrateGoal() {
    if (Bar()) {
        Bar()->SetBarBackgroundVisible(false);
        Bar()->SetRewardReactVisible(false);
        co_await Seconds(0.25f);
        Bar()->SetComplete(true);
        Bar()->_pGoalCompleteReact()->Bounce(1, true);
    }
    co_await Seconds(1.75f);
    if (Bar()) Bar()->SetComplete(false);
}

Routine Raft::PayGoalReward(int coins) {
    if (Bar()) Bar()->SetRewardSequenceVisible(true, coins);
    float interval = FIRST_COIN_INTERVAL;
    for (int i = 0; i < coins; ++i) {
        if (Bar()) Bar()->_pCoinRewardReact()->Bounce(1, true);
        // Coins are handed over one at a time, in step with the bounce. Without a bar they start
        // from the player's position.
        CurrencyManager::AddCoinUI(
            Bar() ? Bar()->_pCoinRewardStartPosition() : GameManager::_pPlayer()->GetTransform().Position(), 1);
        co_await Seconds(std::max(MIN_COIN_INTERVAL, interval));
        interval *= COIN_INTERVAL_FACTOR;
    }
    co_await Seconds(0.5f);
}

void Raft::UpdateDisplayText() {
    Goal& goal = *_currentRaftGoal;
    switch (goal._type) {
        case EGoalType::COLLECT_RESOURCE:
            // Chosen once as the goal starts and kept until it ends, so a change in what is needed
            // does not switch the target midway.
            goal._targetResourceCollectionType = MostNeededResource();
            goal._pDisplayText = "COLLECT " + engine::ToText(goal._targetResourceCollectionType);
            goal._rewardValue = std::max(1, goal._rewardValue * RewardFactor(goal._targetResourceCollectionType));
            break;
        case EGoalType::SAVE_SURVIVORS: goal._pDisplayText = "SAVE SURVIVORS"; break;
        case EGoalType::EXPAND_RAFT: goal._pDisplayText = "BUILD TILES"; break;
        case EGoalType::SOS_BEACON: break;
    }
}

EResourceType Raft::MostNeededResource() {
    // The first two levels hardly use metal.
    return GameManager::MostNeededResource(/*includeMetal=*/GameManager::GetStage() > 1);
}

void Raft::UpdateGoalUI() const {
    if (GameManager::_pGameState() == GameManager::EGameState::HELICOPTER_RESCUE) return;
    if (!_currentRaftGoal) return engine::LogMessage("RaftGoal: Complete / Not set");
    const Goal& goal = *_currentRaftGoal;
    if (Bar() && Bar()->IsProgressBarVisible()) {
        Bar()->SetGoalText(goal._pDisplayText);
        Bar()->SetProgress(goal._currentValue, goal._targetValue);
    }
    engine::LogMessage("RaftGoal: {} {} / {} -- REWARD GOLD: {} RES?:{}", goal._pDisplayText, goal._currentValue,
                       goal._targetValue, goal._rewardValue, engine::ToText(goal._targetResourceCollectionType));
}

void Raft::OnSOSBeaconRepair(int cost) {
    if (_currentRaftGoal) _currentRaftGoal->OnRepairSOSBeacon(cost);
}

void Raft::ClearCurrentGoal() {
    _currentGoalIndex = 0;
    // While this is null, OnCompleteGoal and OnSOSBeaconRepair do nothing. StartCurrentGoal sets
    // it again.
    _currentRaftGoal = nullptr;
    SaveDataFacade::SetInt(SK_CURRENT_GOAL_INDEX, 0);
}

void Raft::ResetSavedHelperCount() {
    _helpersSavedCount = 0;
    SaveDataFacade::SetInt(SK_NUM_HELPERS_SAVED_COUNT, 0);
}

void Raft::ResetGoals() {
    GameManager::_pRaft()->ClearCurrentGoal();
    ResetSavedHelperCount();
}
