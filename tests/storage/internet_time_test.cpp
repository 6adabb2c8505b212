/*
 * Tests a clock that takes its time from the Date header of a web server and runs on from there
 * with the device clock. Both sources are under the test's control: ServeDate sets what the
 * loopback server answers, and _deviceNow is the device time. MakeClock spawns the component, Sync
 * starts a request and waits for its end, and WaitUntil runs the frames in which replies can
 * arrive.
 */
#include "storage/internet_time.h"

#include <thread>

#include "support/loopback_server.h"
#include "support/test_engine.h"

namespace {

using namespace VeltoEngine;
using engine::DateTime;
using engine::TimeSpan;
using test::LoopbackServer;
using testing::ElementsAre;
using testing::StartsWith;

const DateTime SERVER_DATE(2040, 1, 10, 8, 0, 0);

class InternetTimeTest : public testing::Test {
protected:
    InternetTimeTest() {
        // Reads the member at each call, so device time stands still until a test changes
        // _deviceNow. That is why dates can be compared exactly.
        engine::SetWallClock([this] { return _deviceNow; });
        ServeDate(SERVER_DATE);
    }

    void ServeDate(DateTime date) { _server.Serve("/", {.headers = {{"Date", date.ToHttpDate()}}}); }

    InternetTime& MakeClock(const std::string& url, const std::string& settings) {
        // Doubled braces come out of fmt as single ones; settings lands among the component's
        // fields.
        const auto yaml = fmt::format("components: {{InternetTime: {{_timeServerUrl: '{}', {}}}}}", url, settings);
        return *_game.Spawn(yaml).GetComponent<InternetTime>();
    }

    /// Runs frames no faster than real time, as the server needs some.
    bool WaitUntil(const std::function<bool()>& condition) {
        // 9000 frames of 0.001 s make 9 simulated seconds, which stays below the ten after which a
        // request times out.
        for (int frame = 0; frame < 9000 && !condition(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            _game.Step(1, 0.001f);
        }
        return condition();
    }

    // True means that the sync ended, not that it succeeded, as failures call back too.
    bool Sync(InternetTime& clock) {
        bool hasEnded = false;
        clock.Init([&] { hasEnded = true; });
        return WaitUntil([&] { return hasEnded; });
    }

    // Members are destroyed in reverse order, so the engine goes first, while the server and the
    // device time still exist.
    DateTime _deviceNow{2001, 1, 1};
    LoopbackServer _server;
    test::TestEngine _game;
};

TEST_F(InternetTimeTest, RunsOnFromTheServersDateAtTheMiddleOfTheRoundTrip) {
    _server.Serve("/", {.headers = {{"Date", SERVER_DATE.ToHttpDate()}}, .delaySeconds = 0.2f});
    MakeClock(_server.Url(), "_initType: AWAKE");
    // The request starts at device time T and is answered at T+2, so the server's date belongs to
    // T+1. Ten seconds later, at T+12, 11 have passed since then.
    _deviceNow += TimeSpan::FromSeconds(2);
    EXPECT_EQ(InternetTime::_pFallbackNow(), _deviceNow);
    ASSERT_TRUE(WaitUntil(InternetTime::_pHasInternetTime));
    _deviceNow += TimeSpan::FromSeconds(10);
    EXPECT_EQ(InternetTime::_pInternetNow(), SERVER_DATE + TimeSpan::FromSeconds(11));
}

TEST_F(InternetTimeTest, SyncsAgainEachPeriodAndAfterAPause) {
    ASSERT_TRUE(Sync(MakeClock(_server.Url(), "_initType: MANUAL, _serverTimeSyncPeriodSecs: 60")));
    const DateTime later = SERVER_DATE + TimeSpan::FromDays(1);
    ServeDate(later);
    // Just short of the 60 second period there is still only the first request; the wait that
    // follows crosses it.
    _game.Run(59.9f, 0.1f);
    EXPECT_EQ(_server.Requests().size(), 1u);
    EXPECT_TRUE(WaitUntil([&] { return InternetTime::_pInternetNow() == later; }));

    _game->SetPaused(true);
    // The jump throws the clock 30 days off until the sync that follows the pause corrects it.
    _deviceNow += TimeSpan::FromDays(30);
    _game->SetPaused(false);
    EXPECT_NE(InternetTime::_pInternetNow(), later);
    EXPECT_TRUE(WaitUntil([&] { return InternetTime::_pInternetNow() == later; }));
}

TEST_F(InternetTimeTest, EveryFailureEndsTheSyncAndFallsBackOnTheDevice) {
    EXPECT_EQ(InternetTime::_pFallbackNow(), _deviceNow);
    EXPECT_THAT(_game.TakeWarnings(), ElementsAre("[InternetTime] No InternetTime instance"));

    _server.Serve("/none", {});
    _server.Serve("/junk", {.headers = {{"Date", "tomorrow"}}});
    _server.Serve("/down", {.status = 503, .headers = {{"Date", SERVER_DATE.ToHttpDate()}}});
    // In turn: no address, a refused connection, no Date header, an unreadable one, and a good one
    // under status 503, which must not be used.
    for (const std::string& url : {std::string(), LoopbackServer::RefusedUrl(), _server.Url("/none"),
                                   _server.Url("/junk"), _server.Url("/down")}) {
        ASSERT_TRUE(Sync(MakeClock(url, "_initType: MANUAL"))) << url;
        EXPECT_THAT(_game.TakeWarnings(), ElementsAre(StartsWith("[InternetTime] GetInternetTime: Error: "))) << url;
        EXPECT_EQ(InternetTime::_pFallbackNow(), _deviceNow);
    }
    // Unlike _pFallbackNow, this does not turn to the device: it gives the earliest date and logs
    // an error.
    EXPECT_EQ(InternetTime::_pInternetNow(), DateTime::Earliest());
    EXPECT_THAT(_game.TakeErrors(), ElementsAre("[InternetTime] GetNow: No valid time data"));
}

TEST_F(InternetTimeTest, AFailedSyncKeepsTheEarlierDate) {
    InternetTime& clock = MakeClock(_server.Url(), "_initType: MANUAL");
    ASSERT_TRUE(Sync(clock));
    _server.Serve("/", {.status = 500});
    ASSERT_TRUE(Sync(clock));
    EXPECT_EQ(InternetTime::_pInternetNow(), SERVER_DATE);
}

TEST_F(InternetTimeTest, StartUpStopsWaitingForASilentServerAndTheSyncEndsAfterTenSeconds) {
    _server.Serve("/", {.delivery = LoopbackServer::Delivery::NEVER});
    InternetTime& clock = MakeClock(_server.Url(), "_initType: INIT_FACADE, _initWaitTimeout: 5");
    clock.OnStartInitialising();
    // At 4.9 s start-up still waits, at 5.1 s it has given up. The request itself lives on and
    // times out by 10.1 s.
    _game.Run(4.9f);
    EXPECT_EQ(clock.OnUpdateInitialising(), InitialisationState::INITIALISING);
    _game.Run(0.2f);
    EXPECT_EQ(clock.OnUpdateInitialising(), InitialisationState::FINISHED);
    EXPECT_THAT(_game.TakeWarnings(), ElementsAre("[InternetTime] Initialization timed out after 5 seconds"));
    _game.Run(5);
    EXPECT_THAT(_game.TakeWarnings(), ElementsAre("[InternetTime] GetInternetTime: Error: Request timed out"));
}

}  // namespace
