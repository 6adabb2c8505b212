/*
 * Checks when interstitials are held back, and what the game's own ad policy does on top of that.
 * The pacing tests start the facade on AdSystem_NoAds, so the settings passed to StartAds decide
 * the outcome, and move the clock with LeaveFor. Reasons are read from
 * _pInterstitialBlockedReason, or shows are counted until one is refused. The policy tests go
 * through ProjectAdFacade and read its effects from a recording bridge, which they install before
 * StartAds so that start-up calls are caught too.
 */
#include "services/ads/project_ad_facade.h"
#include "services/ads_fixture.h"
#include "support/recording_bridge.h"

namespace {

using engine::DateTime;
using test::AdFacade;
using test::AdsEngine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using enum AdFacade::EInterstitialBlockedReason;

const std::string NO_ADS = "AdSystem_NoAds: ";

/// How many interstitials show before the pacing refuses, a minute apart.
int ShowUntilBlocked(AdsEngine& game) {
    int count = 0;
    // The minute passes before the first try as well as between tries, so a run that shows two
    // takes three minutes. Stopping at ten keeps the loop finite if the pacing refuses nothing.
    for (game.LeaveFor(60); count < 10 && game.Ads().CheckShowInterstitial("inter"); game.LeaveFor(60)) ++count;
    return count;
}

TEST(AdPacing, HoldsAcrossSessionsRestartsAndDays) {
    // Each call is a restart of the game: statics are gone, and saved counts carry over to the
    // next call.
    const auto play = [](DateTime start, const std::function<void(AdsEngine&)>& body) {
        test::InNewProcess([&] {
            AdsEngine game(start);
            game.StartAds(NO_ADS, "{activatedFromStart: true, perSessionMax: 2, perDayMax: 3}");
            body(game);
        });
    };
    play({2030, 5, 6, 12, 0, 0}, [](AdsEngine& game) {
        EXPECT_EQ(ShowUntilBlocked(game), 2);
        EXPECT_EQ(game.Ads()._pInterstitialBlockedReason(), PER_SESSION_COUNT);
    });
    // The run before ended at about 12:03, so this start is close enough to continue its session,
    // whose two shows are used up.
    play({2030, 5, 6, 12, 5, 0}, [](AdsEngine& game) { EXPECT_EQ(ShowUntilBlocked(game), 0) << "the same session"; });
    // A new session on the same day: two of the three daily shows are spent, so one is left. That
    // takes the clock to about 23:57, and 500 seconds more carry it past midnight. The day's count
    // holds until an absence of 601 seconds begins a new session, where the limit of two per
    // session applies again.
    play({2030, 5, 6, 23, 55, 0}, [](AdsEngine& game) {
        EXPECT_EQ(ShowUntilBlocked(game), 1);
        game.LeaveFor(500);
        EXPECT_EQ(game.Ads()._pInterstitialBlockedReason(), PER_DAY_COUNT) << "midnight passed within a session";
        game.LeaveFor(601);
        EXPECT_EQ(ShowUntilBlocked(game), 2);
    });
}

TEST(AdPacing, EachDelayHoldsForItsOwnLengthAndAShorterOneChangesNothing) {
    AdsEngine game;
    game.StartAds(NO_ADS,
                  "{activatedFromStart: true, delayAfterSessionStart: 10, delayAfterPreviousAd: 20, "
                  "delayAfterRewardVideo: 30, delayAfterFTUE: 40, delayAfterMakePurchase: 50}");
    // Measures a delay by living through it, a second at a time, so each measurement ends with no
    // delay pending and the next starts from zero.
    const auto secondsDelayed = [&] {
        int seconds = 0;
        for (; game.Ads()._pInterstitialBlockedReason() == DELAY; ++seconds) game.LeaveFor(1);
        return seconds;
    };
    EXPECT_EQ(secondsDelayed(), 10);
    game.Show("inter");
    EXPECT_EQ(secondsDelayed(), 20);
    game.Show("video");
    // Asks for 5 seconds while 30 are pending; the longer delay stands.
    game.Ads().DelayNextInterstitial(5.0f);
    EXPECT_EQ(secondsDelayed(), 30);
    ProjectAdFacade::SetFtueActive(true);
    // The delay counts from the end of the FTUE.
    ProjectAdFacade::SetFtueActive(false);
    EXPECT_EQ(secondsDelayed(), 40);
    // "gems" is not among the fixture's removeAdsPurchaseIDs, so the purchase delays the next
    // interstitial and does not remove ads.
    game.Ads().OnPurchaseComplete("gems");
    EXPECT_EQ(secondsDelayed(), 50);
}

TEST(AdPacing, TheFirstReasonInOrderWins) {
    AdsEngine game;
    // A daily limit of 0 is reached before the first show, so this reason is present from the
    // start, hidden behind the others until they are lifted one by one.
    game.StartAds(NO_ADS, "{perDayMax: 0}");
    const BooleanStateRequests::Context first, second;
    AdFacade::OnBeginFtue(first);
    AdFacade::OnBeginFtue(second);
    game.Ads().OnPurchaseRestored("no_ads");
    EXPECT_EQ(game.Ads()._pInterstitialBlockedReason(), NOT_ACTIVATED);
    game.Ads().ActivateInterstitials();
    // Two contexts have begun the FTUE, so it stays active until the second has ended it too.
    AdFacade::OnEndFtue(first);
    EXPECT_EQ(game.Ads()._pInterstitialBlockedReason(), FTUE_ACTIVE);
    AdFacade::OnEndFtue(second);
    EXPECT_EQ(game.Ads()._pInterstitialBlockedReason(), ADS_REMOVED);
    game.Ads()._pHaveAdsBeenRemoved(false);
    EXPECT_EQ(game.Ads()._pInterstitialBlockedReason(), PER_DAY_COUNT);
    EXPECT_FALSE(game.Ads().CheckShowInterstitial("inter", game.Collect()));
    EXPECT_THAT(game.TakeResults(), ElementsAre(test::EAdResult::OK_BLOCKED));
}

TEST(AdPolicy, TriesInterstitialsOnceActivatedAtTheTunedPace) {
    AdsEngine game;
    test::RecordingBridge& bridge = test::RecordingBridge::Install();
    game.StartAds(NO_ADS, "{}", "ProjectAdFacade: {initDepends: ['.:InitialisationProxy']}");
    game.Run(5);
    EXPECT_THAT(bridge.Take(), ElementsAre("tracking true"));

    ProjectAdFacade::CheckActivateInterstitials();
    // Activating a second time changes nothing: one interstitial is shown in the ten seconds that
    // follow.
    ProjectAdFacade::CheckActivateInterstitials();
    game.Run(10);
    EXPECT_THAT(bridge.Take(), ElementsAre("IS:watched"));

    // After a minute away the next interstitial is due, so the silence of the following five
    // seconds comes from the block. Once unblocked, it shows within 2.1 seconds.
    game.LeaveFor(60);
    ProjectAdFacade::BlockInterstitials(game);
    game.Run(5);
    EXPECT_THAT(bridge.Take(), IsEmpty());
    ProjectAdFacade::UnblockInterstitials(game);
    game.Run(2.1f);
    EXPECT_THAT(bridge.Take(), ElementsAre("IS:watched"));
}

TEST(AdPolicy, AFailedVideoGivesNoRewardButRemovedAdsAlwaysDo) {
    AdsEngine game;
    test::RecordingBridge& bridge = test::RecordingBridge::Install();
    game.StartAds(NO_ADS);
    std::vector<bool> rewards;
    const auto ask = [&] { ProjectAdFacade::ShowRewardVideoAd("unknown", [&](bool is) { rewards.push_back(is); }); };
    ask();
    game.Ads().RemoveAds();
    // The placement is still unknown, yet the player gets the reward. Only one error is logged for
    // the two requests, so this one does not get as far as looking the placement up.
    ask();
    EXPECT_THAT(rewards, ElementsAre(false, true));
    EXPECT_THAT(bridge.Take(), ElementsAre("RV:FirstWatched", "RV:unknown:FirstWatched", "RV:unknown:Claimed"));
    EXPECT_THAT(game.TakeErrors(), ElementsAre(StartsWith("[AdFacade] ShowPlacement: Placement data not found")));
}

}  // namespace
