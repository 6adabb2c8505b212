/*
 * Drives the app through pauses, focus changes, quitting and time away, and compares the open,
 * close and session events with an expected order. Diary turns events into words: a test
 * subscribes it, acts on the engine and then takes the words, which empties it. Lengths are
 * checked by stepping frames of known duration, where the first frame after a start or a return
 * adds nothing.
 */
#include "services/app/app_open_close_events.h"
#include "services/app/app_session_events.h"
#include "support/hooked_engine.h"

namespace {

using testing::ElementsAre;
using VeltoEngine::AppOpenCloseEvents;
using VeltoEngine::AppSessionEvents;

// A power of two, so sums of these frames are exact in a float and can be compared with EXPECT_EQ.
constexpr float QUARTER = 0.25f;

/// Notes the events that it is told to watch.
class Diary : public engine::Object {
public:
    void Watch(OnDemandEvent& event, const std::string& word) {
        // The word is captured by value because the handler outlives the argument, while the star
        // is decided when the event fires.
        event.Subscribe(this,
                        [this, word] { _words.push_back(word + (AppOpenCloseEvents::_pClosedForPopup() ? "*" : "")); });
    }

    void WatchApp() {
        Watch(AppOpenCloseEvents::_pOnAppOpen(), "open");
        Watch(AppOpenCloseEvents::_pOnAppClose(), "close");
    }

    void WatchSessions() {
        Watch(AppSessionEvents::_pOnBeginSession(), "begin");
        Watch(AppSessionEvents::_pOnEndSession(), "end");
        Watch(AppSessionEvents::_pOnResumeSession(), "resume");
    }

    /// A star marks an event of a close for a popup.
    std::vector<std::string> Take() { return std::exchange(_words, {}); }

private:
    std::vector<std::string> _words;
};

TEST(AppOpenCloseEvents, OpensAndClosesAlternateWhateverTheNotifications) {
    test::HookedEngine game;
    Diary diary;
    diary.WatchApp();
    game.Spawn("components: {AppOpenCloseEvents: {}}");
    game.Step(2);
    EXPECT_THAT(game.TakeErrors(), ElementsAre("[AppOpenCloseEvents] Singleton instance already exists"));

    // Pausing already closes the app, so losing focus adds no second close, and the two
    // notifications on the way back give a single open.
    game->SetPaused(true);
    game->SetFocus(false);
    game->SetFocus(true);
    game->SetPaused(false);
    game->Quit();
    EXPECT_THAT(diary.Take(), ElementsAre("open", "close", "open", "close"));
}

TEST(AppOpenCloseEvents, AnAdMarksTheCloseAndBreaksNoSessionButQuittingIsNeverForAnAd) {
    test::HookedEngine game;
    Diary diary;
    diary.WatchApp();
    diary.WatchSessions();
    AppOpenCloseEvents::SetFullScreenAdQuery(game, [] { return true; });
    game.Step(5, QUARTER);
    // 5000 s is far over the limit of 600, yet the session goes on with the length of 4 counted
    // frames, 1 s.
    game.LeaveFor(5000);
    EXPECT_EQ(AppSessionEvents::_pEndSessionLength(), 0);
    EXPECT_EQ(AppSessionEvents::_pSessionLength(), 1);
    game->Quit();
    EXPECT_THAT(diary.Take(), ElementsAre("open", "begin", "close*", "open*", "close"));
}

TEST(AppSessionEvents, ALateSubscriberCatchesUpAndTenMinutesAwayEndsTheSession) {
    test::HookedEngine game;
    game.Step();
    Diary diary;
    AppSessionEvents::_pOnBeginSession().UnsubscribeAll(&diary);
    EXPECT_FALSE(AppSessionEvents::_pInstance());
    diary.WatchSessions();
    EXPECT_TRUE(AppSessionEvents::_pHasAlreadyBegunNewSession());
    game.Step();

    // The limit is inclusive: exactly 600 s resumes the session, and a millisecond more ends it.
    game.LeaveFor(600);
    EXPECT_TRUE(AppSessionEvents::_pHasAlreadyResumedOldSession());
    game.LeaveFor(600.001);
    EXPECT_THAT(diary.Take(), ElementsAre("begin", "resume", "end", "begin"));
}

TEST(AppSessionEvents, ATemplateSetsTheLimit) {
    test::WriteContent("resources/AppSessionEvents",
                       "active: false\ncomponents: {AppSessionEvents: {_appClosedLengthMaxSecs: 5}}");
    test::HookedEngine game;
    Diary diary;
    diary.WatchSessions();
    game.Step();
    // Under the usual limit of 600 these 6 s would give a resume.
    game.LeaveFor(6);
    EXPECT_THAT(diary.Take(), ElementsAre("begin", "end", "begin"));
}

TEST(AppSessionEvents, EachOpenSecondIsCountedOnceAcrossClosesAndRuns) {
    test::InNewProcess([] {
        test::HookedEngine game;
        AppSessionEvents::EnsureInstance();
        game.Step(1 + 4, QUARTER);
        game.LeaveFor(1);
        game.Step(1 + 8, QUARTER);
        EXPECT_EQ(AppSessionEvents::_pSessionLength(), 3);
    });

    test::HookedEngine game;
    float endedLength = 0;
    AppSessionEvents::_pOnEndSession().Subscribe(&game, [&] { endedLength = AppSessionEvents::_pEndSessionLength(); });
    game.Step(1 + 4, QUARTER);
    // The session carried on from the other process, so it ends at 3 + 1 = 4 s, and the totals add
    // the 0.5 of the new one.
    game.LeaveFor(3600);
    game.Step(1 + 2, QUARTER);
    EXPECT_EQ(endedLength, 4);
    EXPECT_EQ(AppSessionEvents::_pSessionLength(), 0.5f);
    EXPECT_EQ(AppSessionEvents::_pAllSessionsLength(), 4.5f);
    EXPECT_EQ(AppOpenCloseEvents::_pAppOpenLength(), 4.5f);
}

}  // namespace
