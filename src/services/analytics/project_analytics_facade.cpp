/*
 * Turns game calls and store signals into named analytics events, and keeps the saved counters and
 * timers that give those events their values. The static functions share one State, reached
 * through Kept(). Gains are added up during level play and sent when a stage completes, while
 * sales are added up from entering the safe area and sent on leaving it. Funnel steps all pass
 * through OnFtueProgression, which lets through only the next one in order. StaticInit must run
 * for store and tile changes to be heard, and gains are ignored until SetInMetaGameplay has chosen
 * level play.
 */
#include "services/analytics/project_analytics_facade.h"

#include <algorithm>
#include <array>

#include "engine/core/lasting.h"
#include "engine/core/log.h"
#include "engine/reflection/enum_text.h"
#include "engine/reflection/type_of.h"
#include "engine/text/string_helpers.h"
#include "framework/safe_timer.h"
#include "game/game_manager.h"
#include "raft/economy/currency_manager.h"
#include "raft/economy/resource_manager.h"
#include "raft/stations/sos_beacon.h"
#include "raft/tiles/tile.h"
#include "services/ads/project_ad_facade.h"
#include "services/app/user_tracking_facade.h"
#include "services/sdk/nobra_brelk.h"
#include "storage/first_launch_checker.h"
#include "utilities/math_helper.h"
#include "utilities/utils.h"

ENGINE_REGISTER(ProjectAnalyticsDelayedInit);

namespace {

using GlobalDefines::EResourceType;
using NobraGames::NobraBrelk::NobraBrelk;
using NobraGames::NobraBrelk::ProgressionStatus;
using VeltoEngine::SafeTimer;
using VeltoEngine::SaveData::SaveDataFacade;
using VeltoEngine::SaveData::SaveDataValue;
using Step = ProjectAnalyticsFacade::EFtueProgressionStep;

// Passed to each SaveDataValue below. The keys identify values in existing saves, so a renamed key
// would start again from its default.
constexpr const char* SAVE_GROUP = "PrAnFa";
constexpr const char* WORKBENCH_TILE_ID = "3B_WORKBENCH";

/// By step.
constexpr std::array FTUE_PROGRESSION_NAMES{
    "TutorialStart", "SafeAreaFirst",        "WorkbenchUnlock",  "BluePrintFirst",   "ExitSafeAreaFirst",
    "StartLevel2",   "JetEngineUnlockFirst", "HeliUnlockLevel2", "HeliSummonLevel2",
};

/// In the order of the hook's events.
constexpr std::array<std::pair<EResourceType, const char*>, 3> RESOURCE_TYPE_NAMES{
    {{EResourceType::WOOD, "Wood"}, {EResourceType::ROPE, "Rope"}, {EResourceType::METAL, "Metal"}}};

/// A saved count, held at its bound.
class Counter {
public:
    explicit Counter(const char* key)
        : _value(key, SaveDataFacade::GetInt, SaveDataFacade::SetInt, 0, SAVE_GROUP, false) {}

    int Get() const { return _value._pValue(); }
    void Add(int amount) { _value._pValue(MathHelper::AddToCount(Get(), amount)); }
    void Reset() { _value._pValue(0); }

private:
    SaveDataValue<int> _value;
};

// The two counts are kept apart because they restart at different moments: collectedInLevel when a
// stage starts, soldInSafeArea when the safe area is entered.
struct ResourceCounters {
    EResourceType type;
    const char* name;
    Counter collectedInLevel;
    Counter soldInSafeArea;
};

struct State {
    SafeTimer _totalAppTimer{"PAF_TAT", false, false};
    SafeTimer _totalLevelModeTimer{"PAF_TLMT", true, false};
    SafeTimer _totalMetaModeTimer{"PAF_TMMT", true, false};
    SafeTimer _levelPlayTimer{"PAF_LPT", true, true};

    /// In the order of the level and trade events.
    std::array<ResourceCounters, 3> _resources{{{EResourceType::WOOD, "Wood", Counter("WCIL"), Counter("WSISA")},
                                                {EResourceType::METAL, "Metal", Counter("MCIL"), Counter("MSISA")},
                                                {EResourceType::ROPE, "Rope", Counter("RCIL"), Counter("RSISA")}}};
    Counter _coinsCollectedInLevel{"CCIL"};
    Counter _coinsEarnedInSafeArea{"CEISA"};
    // The number of steps already sent, which is also the index of the next: 0 means that
    // TUTORIAL_START is awaited.
    Counter _nextFtueProgressionStep{"NFPS"};
    Counter _interstitialAdsWatched{"ISAW"};
    /// The placements ever requested, joined with ';'.
    SaveDataValue<std::string> _rvAdsRequested{
        "RVAR", SaveDataFacade::GetString, SaveDataFacade::SetString, "", SAVE_GROUP, false};
    /// Only an install that was counted from its first launch knows which interstitial was its first.
    SaveDataValue<bool> _canSendInterstitialFirstWatched{
        "CSISFW", SaveDataFacade::GetBool, SaveDataFacade::SetBool, false, SAVE_GROUP, false};
    // Measured on the total app timer and not saved, so it is 0 until the first interstitial of a
    // run.
    float _lastInterstitialAdWatchedTime = 0;
};

State& Kept() {
    return engine::Lasting<State>();
}

float TotalAppSeconds() {
    return Kept()._totalAppTimer._pTimeSecs();
}

void TrackDesignEvent(const std::string& eventName, float eventValue = 0) {
    NobraBrelk::Instance()->TrackDesignEvent(eventName, eventValue);
}

void TrackProgressionEvent(ProgressionStatus progressionStatus, const std::string& progression01, int score = 0) {
    NobraBrelk::Instance()->TrackProgressionEvent(progressionStatus, progression01, score);
}

// Builds names such as "Resource:Wood:Gained:3", with the amount as the event's value. A float
// holds whole numbers exactly up to 16,777,216, so larger amounts are rounded.
void TrackResource(const char* resource, const char* what, int level, int amount) {
    TrackDesignEvent(fmt::format("Resource:{}:{}:{}", resource, what, level), static_cast<float>(amount));
}

void LogUnexpected(std::string_view what, EResourceType type) {
    engine::LogError("{}{}: {}", ProjectAnalyticsFacade::LOG_TAG, what, engine::ToText(type));
}

// Null for a type that is not tracked, so callers must check. Otherwise the pointer leads into the
// lasting state itself, and changes made through it are kept.
ResourceCounters* FindCounters(EResourceType type) {
    auto& resources = Kept()._resources;
    const auto found = std::ranges::find(resources, type, &ResourceCounters::type);
    return found == resources.end() ? nullptr : &*found;
}

/// Sends the step if it is the next one, and says whether it was.
bool OnFtueProgression(Step progressionStep) {
    // A step that comes early is dropped, not remembered. With the counter at 2, BLUEPRINT_FIRST
    // (3) is refused and has to be reported again after WORKBENCH_UNLOCK has been sent.
    if (progressionStep != ProjectAnalyticsFacade::_pNextFtueProgressionStep()) return false;
    Kept()._nextFtueProgressionStep.Add(1);
    // The step is the index into the names, so a new step needs its name at the same position.
    // Step 3, for example, sends "FTUE:BluePrintFirst".
    TrackDesignEvent(fmt::format("FTUE:{}", FTUE_PROGRESSION_NAMES[static_cast<size_t>(progressionStep)]));
    return true;
}

// This key and the lifetime key differ only in their ending, which must stay different or the two
// counts would overwrite each other. The prefix is written out here, so a change of SAVE_GROUP
// does not reach it.
std::string GetRvWatchedInLevelCountKey(const std::string& placementId) {
    return fmt::format("PrAnFa_{}_RVWILC", Utils::MakeSafeIDStr(placementId));
}

std::string GetRvWatchedLifeTimeCountKey(const std::string& placementId) {
    return fmt::format("PrAnFa_{}_RVWLTC", Utils::MakeSafeIDStr(placementId));
}

int GetRvWatchedInLevelCount(const std::string& placementId) {
    return SaveDataFacade::GetInt(GetRvWatchedInLevelCountKey(placementId), 0);
}

void SetRvWatchedInLevelCount(const std::string& placementId, int count) {
    SaveDataFacade::SetInt(GetRvWatchedInLevelCountKey(placementId), count);
}

int GetRvWatchedLifeTimeCount(const std::string& placementId) {
    return SaveDataFacade::GetInt(GetRvWatchedLifeTimeCountKey(placementId), 0);
}

void SetRvWatchedLifeTimeCount(const std::string& placementId, int count) {
    SaveDataFacade::SetInt(GetRvWatchedLifeTimeCountKey(placementId), count);
}

// Works on a copy, so removing the empty IDs leaves the ad facade's list as it was. A null list
// gives an empty result, and then nothing is sent or reset.
std::vector<std::string> PlacementIds() {
    std::vector<std::string> ids;
    if (const auto* all = ProjectAdFacade::_pPlacementIds()) ids = *all;
    std::erase(ids, "");
    return ids;
}

void SendRvWatchedInLevelEvents(const std::string& levelId) {
    for (const std::string& id : PlacementIds()) {
        // A placement without a claim in this stretch sends neither event, so its lifetime count
        // is not repeated at each stage.
        if (GetRvWatchedInLevelCount(id) <= 0) continue;
        const std::string prefix = fmt::format("RV:Fin_{}:{}", levelId, id);
        // For level ID "Raft2" and placement "X", with 3 claims now and 10 overall, this sends
        // "RV:Fin_Raft2:X:Per_Run" with 3 and "RV:Fin_Raft2:X:Lifetime" with 10.
        TrackDesignEvent(prefix + ":Per_Run", static_cast<float>(GetRvWatchedInLevelCount(id)));
        TrackDesignEvent(prefix + ":Lifetime", static_cast<float>(GetRvWatchedLifeTimeCount(id)));
    }
}

// Must follow the sending, as it wipes the per-run numbers. Lifetime counts are left alone.
void ResetRvWatchedInLevelCounts() {
    for (const std::string& id : PlacementIds()) SetRvWatchedInLevelCount(id, 0);
}

void ResetResourceTradeCounts() {
    for (ResourceCounters& resource : Kept()._resources) resource.soldInSafeArea.Reset();
    Kept()._coinsEarnedInSafeArea.Reset();
}

void SendResourceTradeEvents() {
    // With GetStage() at 2, the events carry level 3 at home and level 2 elsewhere.
    const int level = GameManager::GetStage() + (GameManager::IsAtHomeSafeArea() ? 1 : 0);
    for (const ResourceCounters& resource : Kept()._resources) {
        // Resources that were not sold send nothing, unlike the "Gained" events of
        // OnStageComplete, which go out even at 0.
        if (const int sold = resource.soldInSafeArea.Get(); sold > 0) TrackResource(resource.name, "Sold", level, sold);
    }
    if (const int coins = Kept()._coinsEarnedInSafeArea.Get(); coins > 0)
        TrackResource("Coin", "Acquired", level, coins);
}

void OnBeginLevelGameplay() {
    Kept()._totalLevelModeTimer.Resume();
}

void OnEndLevelGameplay() {
    // Paused but not reset, so the event carries the running total of level play and not the
    // length of this stretch alone.
    Kept()._totalLevelModeTimer.Pause();
    TrackDesignEvent("Time:Level:Total", Kept()._totalLevelModeTimer._pTimeSecs());
}

void OnEnterSafeArea() {
    OnFtueProgression(Step::SAFE_AREA_FIRST);
    // Starts the visit from zero, so that the events sent on leaving cover this visit only.
    ResetResourceTradeCounts();
}

void OnExitSafeArea() {
    // The second level reports its start just before this, when that step is not yet the next.
    if (OnFtueProgression(Step::EXIT_SAFE_AREA_FIRST) && GameManager::GetStage() == 1) {
        // When stage 1 starts with the counter at 4, START_LEVEL_2 (5) is refused. The exit step
        // then moves the counter to 5, and this second attempt succeeds.
        OnFtueProgression(Step::START_LEVEL_2);
    }
    SendResourceTradeEvents();
}

void OnBeginMetaGameplay() {
    Kept()._totalMetaModeTimer.Resume();
    OnEnterSafeArea();
}

void OnEndMetaGameplay() {
    // The timer stops before its value is read and before the exit events are sent, so their work
    // is not counted as meta play.
    Kept()._totalMetaModeTimer.Pause();
    TrackDesignEvent("Time:Meta:Total", Kept()._totalMetaModeTimer._pTimeSecs());
    OnExitSafeArea();
}

void SendHomeMapEvent(Tile& tile) {
    int row = 0;
    int column = 0;
    // Without a position there is no event name, so only the map event is given up. The caller
    // still sends its "ChunkUnlocked" event.
    if (!GameManager::GetTileRowColumn(tile, row, column)) {
        return engine::LogError("{}OnAnyTileUnlocked: Failed to get tile row/column", ProjectAnalyticsFacade::LOG_TAG);
    }
    TrackDesignEvent(fmt::format("SafeArea:Map:{}_{}", row, column), TotalAppSeconds());
}

// The first match wins: a JetEngine tile that carries an SosBeacon counts as HELI_UNLOCK_LEVEL_2.
// Other tiles give nullopt and leave the funnel alone.
std::optional<Step> FunnelStepOf(const Tile& tile) {
    if (tile.GetComponent<SosBeacon>()) return Step::HELI_UNLOCK_LEVEL_2;
    if (tile._pTileType() == TileType::JetEngine) return Step::JET_ENGINE_UNLOCK_FIRST;
    if (tile._pId() == WORKBENCH_TILE_ID) return Step::WORKBENCH_UNLOCK;
    return std::nullopt;
}

}  // namespace

void ProjectAnalyticsFacade::StaticInit() {
    // Builds the state now, so that the app timer does not wait for the first event to bring it
    // into being.
    Kept();
    // The handlers are static functions, so these subscriptions depend on no object's lifetime and
    // nothing here undoes them.
    ResourceManager::_OnResourceChanged.Subscribe(OnResourceChanged);
    CurrencyManager::_OnCoinValueChanged.Subscribe(OnCoinsChanged);
    Tile::_OnAnyTileUnlocked_SurvivesLevelLoad.Subscribe(OnAnyTileUnlocked);
}

void ProjectAnalyticsFacade::DelayedInit() {
    // Only ever writes true. The flag is saved, so what the first launch sets still holds on later
    // ones.
    if (VeltoEngine::FirstLaunchChecker::_pIsFirstLaunch()) Kept()._canSendInterstitialFirstWatched._pValue(true);
}

float ProjectAnalyticsFacade::_pSecondsSinceLastInterstitial() {
    // Before the first interstitial of a run this is the whole app time: with 500 seconds on the
    // timer and no ad yet, it returns 500.
    return TotalAppSeconds() - Kept()._lastInterstitialAdWatchedTime;
}

std::optional<std::string> ProjectAnalyticsFacade::_pCustomUserID() {
    return VeltoEngine::UserTrackingFacade::_pUserID();
}

Step ProjectAnalyticsFacade::_pNextFtueProgressionStep() {
    // Once the funnel is finished the saved number is 9, which is no named step. The result can be
    // compared but must not be used as an index without a check.
    return static_cast<Step>(Kept()._nextFtueProgressionStep.Get());
}

void ProjectAnalyticsFacade::OnRewardVideoAdOffered(const std::string& placementId) {
    TrackDesignEvent(fmt::format("RV:{}:Suggested", placementId));
}

void ProjectAnalyticsFacade::OnRewardVideoAdRequested(const std::string& placementId) {
    // From an empty save, a request for A sends both events and saves "A". A request for B then
    // sends only its own and saves "A;B", and a second one for A sends nothing. IDs must not
    // contain ';', which separates them.
    std::vector<std::string> requested = engine::SplitNonEmpty(Kept()._rvAdsRequested._pValue(), ';');
    if (requested.empty()) TrackDesignEvent("RV:FirstWatched", TotalAppSeconds());
    if (std::ranges::count(requested, placementId) > 0) return;
    requested.push_back(placementId);
    Kept()._rvAdsRequested._pValue(engine::Join(requested, ";"));
    TrackDesignEvent(fmt::format("RV:{}:FirstWatched", placementId), TotalAppSeconds());
}

void ProjectAnalyticsFacade::OnRewardVideoAdClaimed(const std::string& placementId) {
    TrackDesignEvent(fmt::format("RV:{}:Claimed", placementId));
    // Only a claim raises the two counts; an offer or a request does not. The in-level count is
    // later sent and cleared, while the lifetime count keeps growing.
    SetRvWatchedInLevelCount(placementId, MathHelper::AddToCount(GetRvWatchedInLevelCount(placementId), 1));
    SetRvWatchedLifeTimeCount(placementId, MathHelper::AddToCount(GetRvWatchedLifeTimeCount(placementId), 1));
}

void ProjectAnalyticsFacade::OnInterstitialAdWatched() {
    State& kept = Kept();
    // Counted before the test below, which therefore looks for 1 and not 0 to recognise the first
    // interstitial.
    kept._interstitialAdsWatched.Add(1);
    kept._lastInterstitialAdWatchedTime = TotalAppSeconds();
    if (kept._interstitialAdsWatched.Get() == 1 && kept._canSendInterstitialFirstWatched._pValue()) {
        TrackDesignEvent("IS:first_watched", TotalAppSeconds());
    }
    TrackDesignEvent("IS:watched");
}

void ProjectAnalyticsFacade::OnStageStart(int stageNum) {
    Kept()._levelPlayTimer.Reset(false);
    // Stage 0 is reported as "Level_1", and OnStageComplete must use the same text for the start
    // and the completion to match.
    TrackProgressionEvent(ProgressionStatus::Start, fmt::format("Level_{0}", stageNum + 1));
    if (stageNum == 1) OnFtueProgression(Step::START_LEVEL_2);
    for (ResourceCounters& resource : Kept()._resources) resource.collectedInLevel.Reset();
    Kept()._coinsCollectedInLevel.Reset();
    // Claims made since the last stage completed belong to the time between levels, so they go out
    // under "SafeArea". They are cleared afterwards, so that the new level counts from 0.
    SendRvWatchedInLevelEvents("SafeArea");
    ResetRvWatchedInLevelCounts();
}

void ProjectAnalyticsFacade::OnStageComplete(int stageNum) {
    State& kept = Kept();
    const int level = stageNum + 1;
    // Stops the clock before the time is read, so that sending the events below adds nothing to
    // it.
    kept._levelPlayTimer.Pause();
    TrackProgressionEvent(ProgressionStatus::Complete, fmt::format("Level_{0}", level));
    TrackDesignEvent(fmt::format("Time:Level:Complete:{}", level), kept._levelPlayTimer._pTimeSecs());
    for (const auto& each : kept._resources) TrackResource(each.name, "Gained", level, each.collectedInLevel.Get());
    TrackResource("Coin", "Gained", level, kept._coinsCollectedInLevel.Get());
    // Leftovers are read from the live stores and not from the level's counters, so they include
    // what was owned before the level began.
    for (const auto& each : kept._resources)
        TrackResource(each.name, "LeftOver", level, ResourceManager::Count(each.type));
    TrackResource("Coin", "LeftOver", level, CurrencyManager::_pCoins());
    SendRvWatchedInLevelEvents(fmt::format("Raft{}", level));
    ResetRvWatchedInLevelCounts();
}

void ProjectAnalyticsFacade::SetInMetaGameplay(bool isInMetaGameplay) {
    // An empty optional equals neither true nor false, so the first call of a run always goes
    // through, and with no old mode to end it sends no end events.
    if (_isInMetaGameplay == isInMetaGameplay) return;
    if (_pIsInLevelGameplay()) OnEndLevelGameplay();
    if (_pIsInMetaGameplay()) OnEndMetaGameplay();
    if (isInMetaGameplay) {
        OnBeginMetaGameplay();
    } else {
        OnBeginLevelGameplay();
    }
    // Set last, because the two checks above must still see the old mode. From level to meta, the
    // level timer is paused and its total sent, then the meta timer resumes and the safe area is
    // entered.
    _isInMetaGameplay = isInMetaGameplay;
}

void ProjectAnalyticsFacade::OnOpeningCutsceneStart() {
    // Opening cutscenes of later stages do not touch the funnel.
    if (GameManager::GetStage() == 0) OnFtueProgression(Step::TUTORIAL_START);
}

void ProjectAnalyticsFacade::OnTutorialStepStart(const std::string& stepID) {
    TrackProgressionEvent(ProgressionStatus::Start, stepID);
}

void ProjectAnalyticsFacade::OnTutorialStepComplete(const std::string& stepID) {
    TrackProgressionEvent(ProgressionStatus::Complete, stepID);
    // The value is the total app time at which the step was completed, not the time that the step
    // took.
    TrackDesignEvent("Time:TutorialStep:" + stepID, TotalAppSeconds());
}

void ProjectAnalyticsFacade::OnBlueprintPurchased() {
    OnFtueProgression(Step::BLUEPRINT_FIRST);
}

void ProjectAnalyticsFacade::OnHelicopterSummoned() {
    // The last step: it takes the counter from 8 to 9, which matches no step, so the funnel sends
    // nothing after it.
    OnFtueProgression(Step::HELI_SUMMON_LEVEL_2);
}

void ProjectAnalyticsFacade::OnHookStarted() {
    TrackDesignEvent("Hook:Started");
}

void ProjectAnalyticsFacade::OnHookThrown() {
    TrackDesignEvent("Hook:Thrown");
}

void ProjectAnalyticsFacade::OnHookResult(int numCollectedItems, const DGetItemType& getCollectedItemType) {
    // Tested before the function, so a miss may be reported with a null one.
    if (numCollectedItems <= 0) return TrackDesignEvent("Hook:Missed");
    if (!getCollectedItemType) return engine::LogError("{}OnHookResult: Null getCollectedItemType function", LOG_TAG);
    std::vector<EResourceType> items;
    for (int index = 0; index < numCollectedItems; ++index) {
        items.push_back(getCollectedItemType(index));
        // An untracked item is logged but does not stop the rest. It sends no event, as the loop
        // below looks only for the named types.
        if (!FindCounters(items.back())) LogUnexpected("OnHookResult: Unexpected item type", items.back());
    }
    for (const auto& [type, name] : RESOURCE_TYPE_NAMES) {
        // One event per type, with the number as its value: Wood, Metal, Wood sends
        // "Hook:Collect:Wood" with 2 and "Hook:Collect:Metal" with 1, and nothing for rope. Level
        // totals are not touched here, as they follow the resource store.
        const auto count = std::ranges::count(items, type);
        if (count > 0) TrackDesignEvent(fmt::format("Hook:Collect:{}", name), static_cast<float>(count));
    }
}

void ProjectAnalyticsFacade::OnSafeAreaUpgrade(int upgradeLevel) {
    TrackDesignEvent(fmt::format("SafeArea:Upgrade:{}", upgradeLevel));
}

void ProjectAnalyticsFacade::OnPlayerUpgradeAttack(int upgradeLevel) {
    TrackDesignEvent(fmt::format("PlayerUpgrade:Attack:{}", upgradeLevel), TotalAppSeconds());
}

void ProjectAnalyticsFacade::OnResourceSold(EResourceType resourceType, int resourceAmount, int coinsAmount) {
    if (ResourceCounters* counters = FindCounters(resourceType)) {
        counters->soldInSafeArea.Add(resourceAmount);
    } else {
        LogUnexpected("OnResourceSold: Unexpected resourceType", resourceType);
    }
    // Coins count even when the resource type was not recognised, as they do not depend on its
    // counters.
    Kept()._coinsEarnedInSafeArea.Add(coinsAmount);
}

void ProjectAnalyticsFacade::OnResourceChanged(EResourceType resourceType, int delta) {
    // Spending is ignored, so the count is gross: changes of +5, -3 and +2 give 7. Gains at home,
    // or before the first mode switch, do not count.
    if (delta <= 0 || !_pIsInLevelGameplay()) return;
    if (ResourceCounters* counters = FindCounters(resourceType)) return counters->collectedInLevel.Add(delta);
    LogUnexpected("GetResourceCollectedInLevel: Unexpected resource type", resourceType);
    LogUnexpected("SetResourceCollectedInLevel: Unexpected resource type", resourceType);
}

void ProjectAnalyticsFacade::OnCoinsChanged(int delta) {
    if (delta > 0 && _pIsInLevelGameplay()) Kept()._coinsCollectedInLevel.Add(delta);
}

void ProjectAnalyticsFacade::OnAnyTileUnlocked(Tile& tile, bool duringGameplay) {
    // Tiles unlocked outside gameplay must not count as progress, so they send nothing and cannot
    // advance the funnel.
    if (!duringGameplay) return;
    if (_pIsInMetaGameplay()) SendHomeMapEvent(tile);
    // Any mode other than meta play takes the raft form, including the time before the first mode
    // switch: stage 0 gives "Raft1".
    const std::string where = _pIsInMetaGameplay() ? "SafeArea" : fmt::format("Raft{}", GameManager::GetStage() + 1);
    const std::string id = tile._pId().empty() ? "Unknown" : tile._pId();
    TrackDesignEvent(fmt::format("ChunkUnlocked:{}:{}", where, id), TotalAppSeconds());
    if (const std::optional<Step> step = FunnelStepOf(tile)) OnFtueProgression(*step);
}
