// The publisher's back-end over a recording bridge, and the test ads through real taps.
#include "engine/reflection/type_of.h"
#include "engine/system/device.h"
#include "services/ads/project_ad_facade.h"
#include "services/ads/systems/ad_system_nobra.h"
#include "services/ads/systems/fake_ads.h"
#include "services/ads_fixture.h"
#include "services/sdk/events.h"
#include "support/recording_bridge.h"
#include "support/toucher.h"
#include "ui/framework/ui_input_blocker.h"

namespace {

using namespace VeltoEngine::Ads;
using enum EAdResult;
using NobraGames::NobraBrelk::Events;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Runs the publisher's back-end with a bridge that writes down each call it gets. Members are
// built in the order declared, so the bridge is installed after the engine exists and before a
// test starts the ads.
class PublisherAds : public testing::Test {
protected:
    // Set for each test because some of those below switch it off.
    PublisherAds() { engine::device::SetInternetReachable(true); }

    // Drops the calls made during start-up, so that a test compares its own alone. Tests about
    // start-up call StartAds themselves.
    void Start() {
        game.StartAds("AdSystem_Nobra: ");
        bridge.Take();
    }

    test::AdsEngine game;
    test::RecordingBridge& bridge = test::RecordingBridge::Install();
};

TEST_F(PublisherAds, StartUpWaitsForTheBridgeWhichLearnsAgeAndConsent) {
    // Has to come before StartAds, so that the back-end finds the bridge unfinished and waits for
    // OnInitialized.
    bridge.initializationStatus.initialized = false;
    AdFacade::SetAge(15);
    game.StartAds("AdSystem_Nobra: ");
    EXPECT_FALSE(game.Show("video"));
    EXPECT_THAT(game.TakeResults(), ElementsAre(ERROR_NOT_INITIALIZED));
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Not initialized")));

    Events::OnInitialized();
    // The repeated event does no second round of set-up: "load banner" appears once in the list
    // below.
    Events::OnInitialized();
    EXPECT_EQ(game.Ads()._pInitialisationState(), InitialisationState::FINISHED);
    // The age limit lies here: 15 was passed on as "of age false", 16 as "of age true". Consent
    // given twice is passed on once.
    AdFacade::SetAge(16);
    VeltoEngine::UserTrackingFacade::SetUserConsentGiven();
    VeltoEngine::UserTrackingFacade::SetUserConsentGiven();
    EXPECT_THAT(bridge.Take(),
                ElementsAre("of age false", "tailored false", "load banner", "of age true", "tailored true"));
}

TEST_F(PublisherAds, AVideoIsTrackedAtEveryStep) {
    Start();
    game.Show("video");
    Events::OnRewardedVideoAdStartedEvent("video");
    // Closes before the reward comes, with no frame in between, so the two merge into
    // OK_COMPLETED.
    Events::OnRewardedVideoAdClosedEvent("video");
    Events::OnRewardedVideoAdRewardedEvent({.placementName = "video"});
    EXPECT_THAT(game.TakeResults(), ElementsAre(OK_COMPLETED));
    EXPECT_THAT(bridge.Take(), ElementsAre("Request RewardedVideo video", "show video video",
                                           "Show RewardedVideo video", "RewardReceived RewardedVideo video"));

    // Once disabled, the back-end must no longer react to the publisher's events, which are raised
    // globally and not sent to one object.
    engine::FindInScene<AdSystem_Nobra>()->SetEnabled(false);
    Events::OnInterstitialAdReadyEvent();
    EXPECT_THAT(bridge.Take(), IsEmpty());
}

TEST_F(PublisherAds, WithNoNetworkOrNoStockAShowFailsAtOnce) {
    Start();
    // The bridge still has ads, so the show is requested and then fails without a "show" call
    // reaching the bridge. The failure carries no placement name, which is why both the tracked
    // call and the logged error have a blank there.
    engine::device::SetInternetReachable(false);
    EXPECT_FALSE(game.Show("inter"));
    EXPECT_THAT(bridge.Take(), ElementsAre("Request Interstitial inter", "FailedShow Interstitial "));
    // With no stock the show fails one step earlier, while preparing, so not even a request is
    // tracked.
    bridge.hasAds = false;
    EXPECT_FALSE(game.Show("video"));
    EXPECT_THAT(bridge.Take(), IsEmpty());
    EXPECT_THAT(game.TakeResults(), ElementsAre(ERROR_UNKNOWN, ERROR_UNKNOWN));
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre("[AdController] OnError: , error: Show failed", HasSubstr("Unable to prepare")));
}

TEST_F(PublisherAds, TheBannerGoesUpOnceItHasLoaded) {
    game.StartAds("AdSystem_Nobra: ", "{}", "ProjectAdFacade: {initDepends: ['.:InitialisationProxy']}");
    EXPECT_THAT(bridge.Take(), ElementsAre("tailored false", "load banner", "tracking true"));
    // The test does not ask for the banner: loading it is enough to bring it up.
    Events::OnBannerAdLoadedEvent({});
    game.Run(1);
    Events::OnBannerAdScreenPresentedEvent({});
    ProjectAdFacade::HideBanner();
    game.Run(1);
    EXPECT_THAT(bridge.Take(), ElementsAre("show banner", "hide banner"));
}

TEST_F(PublisherAds, TheFacadeHandsEveryOtherCallToItsBridge) {
    using namespace NobraGames::NobraBrelk;
    INobraBrelkBridge& sdk = *NobraBrelk::Instance();
    // The same object seen through its second interface, the one that holds the custom dimensions.
    ICustomDimensions& dimensions = *NobraBrelk::Instance();
    sdk.SetDebug(true);
    sdk.ValidateIntegration();
    sdk.DestroyBanner({});
    sdk.SetTermsAndConditionsAcceptance(true);
    sdk.TrackInAppPurchaseEvent("EUR", 199, "pack", "no_ads", "shop");
    sdk.TrackResourceEvent(ResourceFlowType::Sink, "Coin", 12, "tile", "1_CLAW");
    // The two overloads differ in the third name: without it the bridge records "Biome:GRASS",
    // with it "Biome:GRASS:Raft1".
    sdk.TrackProgressionEvent(ProgressionStatus::Start, "Biome", "GRASS", 0);
    sdk.TrackProgressionEvent(ProgressionStatus::Fail, "Biome", "GRASS", "Raft1", 0);
    sdk.TrackErrorEvent("lost");
    sdk.TrackAdRevenue("Max", "video", 0.25, "USD");
    sdk.TrackAttributionEvent("level_5");
    dimensions.SetCustomDimension01("a");
    dimensions.SetCustomDimension02("b");
    dimensions.SetCustomDimension03("c");
    EXPECT_THAT(bridge.Take(), ElementsAre("debug true", "validate", "destroy banner", "terms true",
                                           "purchase no_ads 199 EUR", "Sink 12 Coin", "Start Biome:GRASS",
                                           "Fail Biome:GRASS:Raft1", "error lost", "revenue video 0.25 USD",
                                           "attribution level_5", "dimension 1 a", "dimension 2 b", "dimension 3 c"));
}

TEST_F(PublisherAds, WithNoNetworkTheFacadeAnswersForTheBridgeBeforeItReturns) {
    using namespace NobraGames::NobraBrelk;
    engine::device::SetInternetReachable(false);
    std::vector<std::string> failures;
    // No ads are started in this test, so these handlers hear what the facade itself raises. They
    // run inside the calls below, and the failures can be checked with no frame in between.
    Events::onRewardedVideoAdShowFailedEvent.Subscribe(&game, [&](auto&) { failures.emplace_back("video"); });
    Events::onInterstitialAdShowFailedEvent.Subscribe(&game, [&](auto&) { failures.emplace_back("interstitial"); });
    Events::onBannerAdLoadFailedEvent.Subscribe(&game, [&](auto&) { failures.emplace_back("banner"); });
    NobraBrelk& sdk = *NobraBrelk::Instance();
    sdk.ShowRewardedVideoAd("video");
    sdk.ShowInterstitial("inter");
    sdk.LoadBanner(BannerSize::BANNER, BannerPosition::BOTTOM, {}, {});
    EXPECT_THAT(failures, ElementsAre("video", "interstitial", "banner"));
    EXPECT_THAT(bridge.Take(), IsEmpty());
}

TEST(PublisherEvents, AHandlerAddedTwiceRunsOnceInItsFirstPlace) {
    // Static because the handlers are plain function pointers, which cannot capture a local.
    static std::string calls;
    // The plus sign turns the lambda into a function pointer. Subscribing and unsubscribing with
    // the same pointer is what lets the event recognise the handler.
    const auto first = +[] { calls += 'a'; };
    Events::onInitialized.Subscribe(first);
    Events::onInitialized.Subscribe(+[] { calls += 'b'; });
    Events::onInitialized.Subscribe(first);
    // Adds "ab": the repeated subscription neither runs twice nor moves the handler behind the
    // second one. With the first handler removed, the next raise adds "b", which makes "abb".
    Events::OnInitialized();
    Events::onInitialized.Unsubscribe(first);
    Events::OnInitialized();
    EXPECT_EQ(calls, "abb");
}

// Switches the test ads on, which keep themselves out of the scene otherwise, and lets them serve
// every type of ad.
class ActiveFakeAds : public AdSystem_FakeAds {
    bool _pWantActive() const override { return true; }
    bool SupportsAdType(EAdType) const override { return true; }

    BOOST_DESCRIBE_CLASS(ActiveFakeAds, (AdSystem_FakeAds), (), (), ())
};
ENGINE_REGISTER(ActiveFakeAds);

TEST(FakeAds, AVideoBlocksInputAndClosesOnlyAfterItsCountdown) {
    test::AdsEngine game;
    game.Spawn("components: {EventSystem: }");
    game.StartAds("FakeAds: , ActiveFakeAds: ");
    test::Toucher finger(game);

    ASSERT_TRUE(game.Show("video"));
    game.Run(1.5f);
    // Comes before the countdown is over, so it closes nothing and input stays blocked. The same
    // tap at 2.1 seconds closes the ad.
    finger.Tap({200, 400});
    EXPECT_TRUE(VeltoEngine::UIInputBlocker::_pIsInputBlocked());
    EXPECT_THAT(game.TakeResults(), IsEmpty());
    game.Run(0.6f);
    finger.Tap({200, 400});
    EXPECT_FALSE(VeltoEngine::UIInputBlocker::_pIsInputBlocked());
    EXPECT_THAT(game.TakeResults(), ElementsAre(OK_COMPLETED));

    game.Show("banner");
    game.Step();
    // The tap turns the banner's one result into OK_CLICKED; a banner hidden without a tap gives
    // OK_COMPLETED.
    finger.Tap({200, 30});
    game.Ads().HideBanner("banner");
    EXPECT_THAT(game.TakeResults(), ElementsAre(OK_CLICKED));
}

}  // namespace
