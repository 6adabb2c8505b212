#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/global_defines.h"

class Tile;

/// Owns the name of every analytics event, and the counters and play timers that the events carry across restarts.
class ProjectAnalyticsFacade {
public:
    using EResourceType = GlobalDefines::EResourceType;
    using DGetItemType = std::function<EResourceType(int index)>;

    static constexpr const char* LOG_TAG = "[ProjectAnalyticsFacade] ";

    /// The first-time-user funnel. Each step is sent once, and only when it is the next.
    enum class EFtueProgressionStep {
        TUTORIAL_START,
        SAFE_AREA_FIRST,
        WORKBENCH_UNLOCK,
        BLUEPRINT_FIRST,
        EXIT_SAFE_AREA_FIRST,
        START_LEVEL_2,
        JET_ENGINE_UNLOCK_FIRST,
        HELI_UNLOCK_LEVEL_2,
        HELI_SUMMON_LEVEL_2,
    };
    BOOST_DESCRIBE_NESTED_ENUM(EFtueProgressionStep, TUTORIAL_START, SAFE_AREA_FIRST, WORKBENCH_UNLOCK, BLUEPRINT_FIRST,
                               EXIT_SAFE_AREA_FIRST, START_LEVEL_2, JET_ENGINE_UNLOCK_FIRST, HELI_UNLOCK_LEVEL_2,
                               HELI_SUMMON_LEVEL_2)

    ProjectAnalyticsFacade() = delete;

    /// The load-time hook: starts the timers and follows the stores and the tiles.
    static void StaticInit();
    /// Needs the first-launch check to have run.
    static void DelayedInit();

    static float _pSecondsSinceLastInterstitial();
    static std::optional<std::string> _pCustomUserID();
    static EFtueProgressionStep _pNextFtueProgressionStep();
    /// Both are false until the run's first mode switch.
    static bool _pIsInMetaGameplay() { return _isInMetaGameplay == true; }
    static bool _pIsInLevelGameplay() { return _isInMetaGameplay == false; }

    static void OnRewardVideoAdOffered(const std::string& placementId);
    static void OnRewardVideoAdRequested(const std::string& placementId);
    static void OnRewardVideoAdClaimed(const std::string& placementId);
    static void OnInterstitialAdWatched();

    /// Stages count from 0.
    static void OnStageStart(int stageNum);
    static void OnStageComplete(int stageNum);
    /// Meta play is play at home. Repeating the current mode does nothing.
    static void SetInMetaGameplay(bool isInMetaGameplay = true);
    static void SetInLevelGameplay() { SetInMetaGameplay(false); }

    static void OnOpeningCutsceneStart();
    static void OnTutorialStepStart(const std::string& stepID);
    static void OnTutorialStepComplete(const std::string& stepID);
    static void OnBlueprintPurchased();
    static void OnHelicopterSummoned();

    static void OnHookStarted();
    static void OnHookThrown();
    static void OnHookResult(int numCollectedItems, const DGetItemType& getCollectedItemType);

    static void OnSafeAreaUpgrade(int upgradeLevel);
    static void OnPlayerUpgradeAttack(int upgradeLevel);
    static void OnResourceSold(EResourceType resourceType, int resourceAmount, int coinsAmount);

private:
    static void OnResourceChanged(EResourceType resourceType, int delta);
    static void OnCoinsChanged(int delta);
    static void OnAnyTileUnlocked(Tile& tile, bool duringGameplay);

    static inline std::optional<bool> _isInMetaGameplay;
};

/// Runs ProjectAnalyticsFacade::DelayedInit from a scene that loads after the first-launch check.
class ProjectAnalyticsDelayedInit : public engine::Component {
    void OnCreate() override { ProjectAnalyticsFacade::DelayedInit(); }

    BOOST_DESCRIBE_CLASS(ProjectAnalyticsDelayedInit, (engine::Component), (), (), ())
};
