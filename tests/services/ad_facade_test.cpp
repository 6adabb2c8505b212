// Every show ends in exactly one result, whatever the back-end does.
#include "engine/reflection/type_of.h"
#include "services/ads/reward_video_ad_button_helper.h"
#include "services/ads/systems/ad_system_base.h"
#include "services/ads/systems/ad_system_no_ads.h"
#include "services/ads/unconnected/controller_networks.h"
#include "services/ads/unconnected/plain_networks.h"
#include "services/ads_fixture.h"
#include "services/app/app_open_close_events.h"

namespace {

using namespace VeltoEngine::Ads;
using enum EAdResult;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A network that says nothing until the test reports for it.
class ScriptedNetwork : public AdSystemBase {
public:
    std::string _pAdSystemId() const override { return "Scripted"; }
    bool _pWantActive() const override { return true; }
    // Gives false and leaves the callback uncalled, yet the tests can show ads straight after
    // StartAds, so false does not keep the facade waiting.
    bool Initialise(std::function<void()>) override { return false; }
    // Everything but an offerwall, which is what makes the facade refuse "wall" in
    // EachRefusalAnswersOnceAndDelaysNothing.
    bool SupportsAdType(EAdType type) const override { return type != EAdType::OFFERWALL; }

    // One switch for both videos and interstitials: the two readiness handlers in OnCreate read it
    // at each call, so a test can flip it in mid-run.
    bool isReady = true;
    int prepareCount = 0;
    int showCount = 0;

private:
    // Videos get handlers for ready, prepare and show, while interstitials get one for ready
    // alone. An interstitial that is not ready therefore cannot be prepared, and
    // AnAdThatIsNotReadyIsPreparedIfItCanBe rests on that difference.
    void OnCreate() override {
        _pRewardVideoAdReady([this](auto&) { return isReady; });
        _pPrepareRewardVideoAd([this](auto&) { ++prepareCount; });
        _pShowRewardVideoAd([this](auto&) { ++showCount; });
        _pInterstitialAdReady([this](auto&) { return isReady; });
    }

    BOOST_DESCRIBE_CLASS(ScriptedNetwork, (AdSystemBase), (), (), ())
};
ENGINE_REGISTER(ScriptedNetwork);

/// Keeps the facade's callback, to break the contract with.
class RogueNetwork : public AdSystem_NoAds {
public:
    // Keeps the callback even when it declines, so that a test can still answer through it after
    // the facade has been told no.
    bool ShowPlacement(const AdPlacementDefinition&, DAdResultCallback onResult) override {
        answer = onResult;
        return accepts;
    }

    bool accepts = false;
    DAdResultCallback answer;

    BOOST_DESCRIBE_CLASS(RogueNetwork, (AdSystem_NoAds), (), (), ())
};
ENGINE_REGISTER(RogueNetwork);

// Runs each test against a started facade whose back-end is the ScriptedNetwork in the scene. A
// test shows a placement, plays the network's part by calling its On... methods, and lets time
// pass with Step or Run before it takes the results.
class ScriptedAds : public testing::Test {
protected:
    ScriptedAds() {
        // With activatedFromStart the pacing does not refuse from the outset, so a blocked
        // interstitial in these tests would be the work of an earlier show.
        game.StartAds("ScriptedNetwork: ", "{activatedFromStart: true, delayAfterRewardVideo: 30}");
        network = engine::FindInScene<ScriptedNetwork>();
    }

    // Pauses and resumes with no time in between, as when an ad covers the game and goes away.
    // Coming back starts the short countdown of about a second that
    // SilenceEndsAtTheTimeOutOrASecondAfterComingBack measures.
    void VisitTheAd() {
        game->SetPaused(true);
        game->SetPaused(false);
    }

    test::AdsEngine game;
    engine::Ref<ScriptedNetwork> network;
};

// A close without a reward is held for one frame. In "CR" the reward arrives within that frame and
// completes the video; in "C.R" the frame has passed, so the result is already OK_SKIPPED. The
// cases share one facade: the late reward of "C.R" must not leak into the "C" after it, which
// still expects OK_SKIPPED.
TEST_F(ScriptedAds, AVideosCloseAndRewardMergeInEitherOrder) {
    // R is the reward, C the close, and a dot a frame.
    const std::pair<std::string, EAdResult> cases[] = {
        {"R.C", OK_COMPLETED}, {"CR", OK_COMPLETED}, {"C.R", OK_SKIPPED}, {"C", OK_SKIPPED}, {"RCRC", OK_COMPLETED}};
    for (const auto& [script, expected] : cases) {
        ASSERT_TRUE(game.Show("video"));
        EXPECT_TRUE(VeltoEngine::AppOpenCloseEvents::_pIsShowingFullScreenAd());
        for (const char step : script) {
            if (step == 'R') network->OnRewardVideoAdCompleted();
            if (step == 'C') network->OnRewardVideoAdClosed();
            if (step == '.') game.Step();
        }
        // Leaves time for a late or second answer to turn up, so that ElementsAre with one value
        // also proves there was no other.
        game.Run(6);
        EXPECT_THAT(game.TakeResults(), ElementsAre(expected)) << script;
        EXPECT_FALSE(game.Ads()._pIsShowingFullScreenAd());
    }
}

TEST_F(ScriptedAds, SilenceEndsAtTheTimeOutOrASecondAfterComingBack) {
    game.Show("inter");
    // Nothing after 4.9 seconds and an error by 6.9, so the time-out for a silent network lies
    // between the two.
    game.Run(4.9f);
    EXPECT_THAT(game.TakeResults(), IsEmpty());
    game.Run(2);
    EXPECT_THAT(game.TakeResults(), ElementsAre(ERROR_UNKNOWN));
    EXPECT_THAT(game.TakeErrors(), ElementsAre("[AdFacade] UpdateFullScreenAd: Failed to show ad: inter",
                                               "[AdController] OnError: inter, error: "));

    game.Show("video");
    // After the visit the wait is much shorter: still nothing at 0.9 seconds, an error by 1.1.
    VisitTheAd();
    game.Run(0.9f);
    EXPECT_THAT(game.TakeResults(), IsEmpty());
    game.Run(0.2f);
    EXPECT_THAT(game.TakeResults(), ElementsAre(ERROR_UNKNOWN));
}

TEST_F(ScriptedAds, AFailedVideoLeavesNeitherRewardNorCountdownToTheNext) {
    game.Show("video");
    // Leaves two things behind for the next show to trip over: a reward already reported, and a
    // countdown started by the visit. The error has to clear both.
    network->OnRewardVideoAdCompleted();
    VisitTheAd();
    network->OnRewardVideoAdError("lost");

    game.Show("other");
    // Two seconds would outlast a leftover countdown and end "other" with an error. The close that
    // follows gives OK_SKIPPED, so the earlier reward is gone as well.
    game.Run(2);
    network->OnRewardVideoAdClosed();
    game.Step();
    EXPECT_THAT(game.TakeResults(), ElementsAre(ERROR_UNKNOWN, OK_SKIPPED));
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("lost"), HasSubstr("(fallback)")));
}

TEST_F(ScriptedAds, AClickCountsForItsOwnInterstitialOnly) {
    game.Show("inter");
    // The click changes the result of the close that follows from OK_COMPLETED to OK_CLICKED, and
    // the second show starts without it. Unlike a video's close, an interstitial's needs no frame
    // to settle, hence no Step here.
    network->OnInterstitialAdClicked();
    network->OnInterstitialAdClosed();
    game.Show("inter");
    // A close for another placement is logged and ends nothing; the show stays open until "inter"
    // itself is closed.
    network->OnInterstitialAdClosed("stranger");
    network->OnInterstitialAdClosed("inter");
    EXPECT_THAT(game.TakeResults(), ElementsAre(OK_CLICKED, OK_COMPLETED));
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("OnClosed: Not supposed to be showing placement")));
}

TEST_F(ScriptedAds, AnAdThatIsNotReadyIsPreparedIfItCanBe) {
    network->isReady = false;
    EXPECT_FALSE(game.Ads().IsPlacementReady("video"));
    // With no handler to prepare an interstitial, the show fails at once, and the failure comes
    // both as the return value and as one result.
    EXPECT_FALSE(game.Show("inter"));
    EXPECT_THAT(game.TakeResults(), ElementsAre(ERROR_UNKNOWN));
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("PrepareAd: Unable to prepare ad")));

    EXPECT_TRUE(game.Show("video"));
    // The show is accepted but waits for the ad. A prepareCount of 1 also tells that asking
    // IsPlacementReady earlier prepared nothing.
    EXPECT_EQ(std::pair(network->prepareCount, network->showCount), std::pair(1, 0));
    // isReady is still false here, so it is the network's report that sets the waiting show going.
    network->OnRewardVideoAdReady();
    network->OnRewardVideoAdShown();
    EXPECT_EQ(network->showCount, 1);
    EXPECT_TRUE(game.Ads().IsPlacementShowing("video"));
}

TEST_F(ScriptedAds, EachRefusalAnswersOnceAndDelaysNothing) {
    EXPECT_FALSE(game.Show("unknown"));
    EXPECT_FALSE(game.Show("wall"));
    EXPECT_FALSE(game.Ads()._pIsInterstitialAdBlocked());
    // Stays open for the rest of the test, so the video is refused with ERROR_STATE, while a
    // banner, not being a full-screen ad, may go up beside it.
    game.Show("inter");
    EXPECT_FALSE(game.Show("video"));
    EXPECT_TRUE(game.Show("banner"));
    EXPECT_THAT(game.TakeResults(), ElementsAre(ERROR_PLACEMENT_ID, ERROR_NO_AD, ERROR_STATE));
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Placement data not found: unknown"),
                                               "[AdFacade] ShowAd: Placement 'wall [OFFERWALL] []' is not supported",
                                               HasSubstr("while showing another full-screen ad")));
    // A banner has no result while it is up; hiding it is what completes it.
    game.Ads().HideBanner("banner");
    EXPECT_THAT(game.TakeResults(), ElementsAre(OK_COMPLETED));
}

TEST_F(ScriptedAds, AVideoButtonIsFreeOnceAndBlocksASecondPress) {
    const std::string yaml =
        "components: {RewardVideoAdButtonHelper: {rvAdButtonId: gift, useFTUEMode: true, placementID: video}}";
    // Each call spawns a fresh component, so whatever the second button knows about the free use
    // must come from storage under the id "gift" and not from the first button.
    const auto makeButton = [&] {
        const auto button = game.Spawn(yaml).GetComponent<RewardVideoAdButtonHelper>();
        button->Initialize();
        button->OnButtonShown();
        return button;
    };
    // The free press completes without reaching the network, as the showCount of 0 confirms.
    makeButton()->OnButtonPressed(game.Collect());
    EXPECT_THAT(game.TakeResults(), ElementsAre(OK_COMPLETED));
    EXPECT_EQ(network->showCount, 0);

    const auto later = makeButton();
    later->OnButtonPressed(game.Collect());
    // The first press is still waiting for its video, so this one is answered at once. That is why
    // OK_BLOCKED comes before OK_SKIPPED.
    later->OnButtonPressed(game.Collect());
    network->OnRewardVideoAdClosed();
    game.Step();
    EXPECT_THAT(game.TakeResults(), ElementsAre(OK_BLOCKED, OK_SKIPPED));
    EXPECT_EQ(engine::preferences::GetInt("RVABC_gift"), 2);
}

TEST(AdFacade, ABackEndThatDeclinesOrAnswersTwiceStillGivesOneResult) {
    test::AdsEngine game;
    game.StartAds("RogueNetwork: ", "{activatedFromStart: true, delayAfterPreviousAd: 30}");
    RogueNetwork& network = *engine::FindInScene<RogueNetwork>();

    EXPECT_FALSE(game.Show("inter"));
    // The facade has already given ERROR_UNKNOWN for the declined show, so this late success is
    // dropped and does not start the 30-second delay either.
    network.answer(OK_COMPLETED);
    EXPECT_THAT(game.TakeResults(), ElementsAre(ERROR_UNKNOWN));
    EXPECT_FALSE(game.Ads()._pIsInterstitialAdBlocked());

    network.accepts = true;
    EXPECT_TRUE(game.Show("wall"));
    network.answer(OK_COMPLETED);
    // The first answer settled the show; this second one must neither add a result nor replace the
    // first.
    network.answer(ERROR_UNKNOWN);
    game.Run(6);
    EXPECT_THAT(game.TakeResults(), ElementsAre(OK_COMPLETED));
    EXPECT_FALSE(game.Ads()._pIsInterstitialAdBlocked()) << "an offerwall ends its bracket and delays nothing";
}

TEST(AdFacade, TheUnconnectedBackEndsAreSwitchedOffAndServeNothing) {
    for (const std::string name : {"FakeAds", "Adincube", "AppLovin", "IronSource", "FacebookAudienceNetwork", "TapDaq",
                                   "Tapjoy", "EngineAds"}) {
        // A process for each name keeps one back-end's static state away from the next.
        test::InNewProcess([&] {
            test::AdsEngine game;
            game.StartAds("AdSystem_" + name + ": ");
            EXPECT_FALSE(engine::FindInScene<IAdSystem>()) << name;
            EXPECT_FALSE(game.Show("video"));
            EXPECT_THAT(game.TakeResults(), ElementsAre(ERROR_NO_AD));
            EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("PrepareAd"), HasSubstr("ShowAd")));
        });
    }
}

}  // namespace

TEST(AdFacade, TheUnconnectedBackEndsAnswerDirectCallsAsTheirNetworksWould) {
    test::TestEngine game;
    const auto& networks = game.Spawn("components: {AdSystem_TapDaq: , AdSystem_Tapjoy: }");
    AdSystem_TapDaq& tapDaq = *networks.GetComponent<AdSystem_TapDaq>();
    const AdPlacementDefinition video{"video", EAdType::REWARD_VIDEO}, wall{"wall", EAdType::OFFERWALL};
    ASSERT_TRUE(tapDaq.GetAdController(video));
    // Controllers are kept per placement: the same placement gives the same controller again,
    // another id gives a different one.
    EXPECT_EQ(tapDaq.GetAdController(video), tapDaq.GetAdController(video));
    EXPECT_NE(tapDaq.GetAdController(video), tapDaq.GetAdController({"other", EAdType::REWARD_VIDEO}));
    // The state is looked up through GetAdController, as the logged message shows, and a type
    // without a controller counts as NOT_READY.
    EXPECT_EQ(tapDaq.GetAdState(wall), EAdState::NOT_READY);
    EXPECT_FALSE(tapDaq.GetAdController({"", EAdType::BANNER}));
    EXPECT_THAT(game.TakeErrors(), ElementsAre("[AdSystem_TapDaq] GetAdController: Unexpected ad type: OFFERWALL",
                                               "[AdSystem_TapDaq] GetPlacementData: Null or empty placement ID"));

    std::vector<EAdResult> results;
    // Refuses in both ways before returning: false to the caller and one ERROR_UNKNOWN through the
    // callback, unlike RogueNetwork, which declines without a word.
    const bool isShowing = networks.GetComponent<AdSystem_Tapjoy>()->ShowPlacement(
        video, [&](EAdResult result) { results.push_back(result); });
    EXPECT_FALSE(isShowing);
    EXPECT_THAT(results, ElementsAre(ERROR_UNKNOWN));
}
