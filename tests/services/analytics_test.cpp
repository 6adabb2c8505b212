/*
 * Checks which analytics events reach the bridge for levels, stays at home, catches and ads. Tests
 * call ProjectAnalyticsFacade as the game would, or raise the resource and coin events it listens
 * to, and compare the bridge's list in exact order. Amounts and times are gathered quietly and
 * reported when a level or a stay ends, so a test has to finish the phase before it can see them.
 */
#include "raft/economy/currency_manager.h"
#include "raft/economy/resource_manager.h"
#include "services/ads/project_ad_facade.h"
#include "services/ads_fixture.h"
#include "services/analytics/project_analytics_facade.h"
#include "support/recording_bridge.h"

namespace {

using Analytics = ProjectAnalyticsFacade;
using enum GlobalDefines::EResourceType;
using test::RecordingBridge;
using testing::ElementsAre;

TEST(Analytics, ALevelsCountsAndTimeSurviveARestart) {
    test::InNewProcess([] {
        test::AdsEngine game;
        game.StartAds("AdSystem_NoAds: ");
        // Comes before the level starts, so these 100 coins are not part of its gain, which is 9.
        CurrencyManager::_OnCoinValueChanged.Raise(100);
        Analytics::OnStageStart(0);
        Analytics::SetInLevelGameplay();
        ResourceManager::_OnResourceChanged.Raise(METAL, 4);
        // A loss does not reduce what was gained: metal is reported as 4, not 1.
        ResourceManager::_OnResourceChanged.Raise(METAL, -3);
        CurrencyManager::_OnCoinValueChanged.Raise(9);
        ProjectAdFacade::ShowRewardVideoAd("video", {});
        game.Run(3);
    });
    test::InNewProcess([] {
        test::AdsEngine game;
        RecordingBridge& bridge = RecordingBridge::Install();
        game.StartAds("AdSystem_NoAds: ");
        // Two seconds here and three in the first process make the 5 reported for the level,
        // though this process never says that a level is running.
        game.Run(2);
        Analytics::OnStageComplete(0);
        EXPECT_THAT(
            bridge.Take(),
            ElementsAre("Complete Level_1", "Time:Level:Complete:1=5", "Resource:Wood:Gained:1",
                        "Resource:Metal:Gained:1=4", "Resource:Rope:Gained:1", "Resource:Coin:Gained:1=9",
                        "Resource:Wood:LeftOver:1", "Resource:Metal:LeftOver:1", "Resource:Rope:LeftOver:1",
                        "Resource:Coin:LeftOver:1", "RV:Fin_Raft1:video:Per_Run=1", "RV:Fin_Raft1:video:Lifetime=1"));

        // The first process already watched this placement, so only the claim is reported.
        // Completing the level reset the count per run, which is 1 again, while the lifetime count
        // goes on to 2.
        ProjectAdFacade::ShowRewardVideoAd("video", {});
        Analytics::OnRewardVideoAdRequested("other");
        Analytics::OnStageStart(1);
        EXPECT_THAT(bridge.Take(), ElementsAre("RV:video:Claimed", "RV:other:FirstWatched=5", "Start Level_2",
                                               "RV:Fin_SafeArea:video:Per_Run=1", "RV:Fin_SafeArea:video:Lifetime=2"));
    });
}

TEST(Analytics, AStayAtHomeIsReportedOnLeavingAndFunnelStepsOnlyInOrder) {
    test::HookedEngine game;
    RecordingBridge& bridge = RecordingBridge::Install();
    // Out of turn, as the tutorial has not started, so nothing is reported. The repeated cutscene
    // and the repeated return home each report once.
    Analytics::OnHelicopterSummoned();
    Analytics::OnOpeningCutsceneStart();
    Analytics::OnOpeningCutsceneStart();
    Analytics::SetInLevelGameplay();
    game.Run(2);
    Analytics::SetInMetaGameplay();
    Analytics::SetInMetaGameplay();
    EXPECT_THAT(bridge.Take(), ElementsAre("FTUE:TutorialStart", "Time:Level:Total=2", "FTUE:SafeAreaFirst"));

    // Skipped as well, because the workbench step that precedes it has not happened.
    Analytics::OnBlueprintPurchased();
    Analytics::OnResourceSold(ROPE, 3, 6);
    // Not a real resource: it is logged and gets no "Sold" entry, but its 2 coins still count, so
    // 6 + 2 gives the 8 acquired.
    Analytics::OnResourceSold(NUM_RESOURCES, 1, 2);
    game.Run(1);
    Analytics::SetInLevelGameplay();
    EXPECT_THAT(bridge.Take(),
                ElementsAre("Time:Meta:Total=1", "Resource:Rope:Sold:1=3", "Resource:Coin:Acquired:1=8"));
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre("[ProjectAnalyticsFacade] OnResourceSold: Unexpected resourceType: NUM_RESOURCES"));
}

TEST(Analytics, ACatchIsCountedWoodRopeMetal) {
    test::HookedEngine game;
    RecordingBridge& bridge = RecordingBridge::Install();
    const std::vector items{METAL, WOOD, ROPE, WOOD};
    // The facade asks for each item by index and reports totals in a fixed order, whatever the
    // order of the catch.
    Analytics::OnHookResult(4, [&](int index) { return items.at(index); });
    // An empty catch is a miss, and with nothing to look up the empty function is not called.
    Analytics::OnHookResult(0, {});
    EXPECT_THAT(bridge.Take(),
                ElementsAre("Hook:Collect:Wood=2", "Hook:Collect:Rope=1", "Hook:Collect:Metal=1", "Hook:Missed"));
}

TEST(Analytics, AnInstallCountedFromItsFirstLaunchReportsItsFirstInterstitial) {
    test::HookedEngine game;
    RecordingBridge& bridge = RecordingBridge::Install();
    game.Spawn("components: {FirstLaunchChecker: , ProjectAnalyticsDelayedInit: }");
    game.Run(3);
    Analytics::OnInterstitialAdWatched();
    Analytics::OnInterstitialAdWatched();
    // Two seconds after the second interstitial, which is the one the elapsed time counts from.
    game.Run(2);
    EXPECT_THAT(bridge.Take(), ElementsAre("IS:first_watched=3", "IS:watched", "IS:watched"));
    EXPECT_NEAR(Analytics::_pSecondsSinceLastInterstitial(), 2, 0.05);
}

}  // namespace
