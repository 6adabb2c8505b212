/*
 * Checks one-shot event listeners and timed events that outlive a session. The timed tests start
 * events by id through a static controller, move a fake clock with LeaveFor and Step, and then
 * read the remaining time, the callbacks or the stored JSON. Where a restart matters, blocks run
 * in processes of their own, so that saved data alone links them.
 */
#include "framework/events/auto_event.h"
#include "framework/events/timed_event_controller.h"
#include "storage/save_data/save_data_facade.h"
#include "support/hooked_engine.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using testing::ElementsAre;
using testing::HasSubstr;
using VeltoEngine::SaveData::SaveDataFacade;
using Timed = VeltoEngine::TimedEventController;

TEST(AutoEvent, AOneShotHearsOnlyTheNextRaise) {
    test::TestEngine game;
    VeltoEngine::AutoEvent<char> event;
    std::string heard;
    event._pOnNextEvent.Subscribe(&game, [&](char c) {
        heard += {'1', c};
        // Subscribing from inside the callback takes effect at the next raise: 'a' gives "-1a",
        // 'b' gives "-2b", and 'c' finds no one-shot left.
        event._pOnNextEvent.Subscribe(&game, [&](char again) { heard += {'2', again}; });
    });
    event._pOnEvent.Subscribe(&game, [&](char) { heard += '-'; });
    for (const char c : {'a', 'b', 'c'}) event.OnEvent(c);
    EXPECT_EQ(heard, "-1a-2b-");
}

// Supplies an id and forwards the interface's other calls to the static controller. The tests call
// that controller directly, so here the id is what counts.
struct Named : ITimedEvent {
    Named(std::string id) : id(std::move(id)) {}
    std::string _pTimedEventId() const override { return id; }
    void StartTimedEvent(const ITimedEvent& event, double duration) override { Timed::StartEvent(event, duration); }
    void RegisterTimedEvent(const ITimedEvent& event, std::function<void()> call) override {
        Timed::RegisterTimedEvent(event, call);
    }
    void UnRegisterTimedEvent(const ITimedEvent& event) override { Timed::UnRegisterTimedEvent(event); }

    std::string id;
};

const Named SALE("sale"), GIFT("gift");
const DateTime NOON(2030, 5, 6, 12, 0, 0);

// The save group in which the controller keeps its events, as JSON under the key "D".
auto* Group() {
    return SaveDataFacade::FindOrCreateSaveDataGroup("TEC");
}

TEST(TimedEvents, RunToTheWholeSecondAndCanBeMoved) {
    test::HookedEngine game(NOON + TimeSpan(5'000'001));
    Timed::StartEvent(SALE, 10.6);
    // A second start leaves a running event as it is: the expiry below still builds on 10.6
    // seconds, not 99.
    Timed::StartEvent(SALE, 99);
    Timed::AddToEventTime(SALE, 60);
    Timed::DeductFromEventTime(SALE, 1);
    // GIFT was never started, so this creates no item in the JSON.
    Timed::DeductFromEventTime(GIFT, 1);
    SaveDataFacade::Save();
    // 10.6 + 60 - 1 is 69.6 seconds. The start's fraction past noon carries the sum over 70, and
    // the stored time drops what is left of the second.
    EXPECT_EQ(Group()->GetString("D", ""),
              R"({"_eventItems":[{"_id":"sale","_expiryDateTimeStr":"05/06/2030 12:01:10",)"
              R"("_hasExpired":false,"_isActive":true}]})");

    game.LeaveFor(75);
    game.Step();
    // 75 seconds have passed against an expiry at 70. With no callback registered, the event stays
    // and its remaining time goes below zero.
    EXPECT_EQ(Timed::GetRemainingTimeFormatted(SALE), "-5s");
    Timed::ForceEventFinished(SALE);
    EXPECT_EQ(Timed::GetRemainingTimeFormatted(SALE), "0s");
    Timed::AddToEventTime(SALE, 30);
    EXPECT_EQ(Timed::GetRemainingTimeFormatted(SALE), "29s");
}

TEST(TimedEvents, CallBackOnceEvenPastASecondController) {
    test::HookedEngine game;
    Timed::StartEvent(SALE, 10);
    SaveDataFacade::Save();
    std::vector<bool> wasActive;
    Timed::RegisterTimedEvent(SALE, [&] {
        // The callback changes both the registrations and the events while the controller is still
        // handling SALE, which counts as active until the callback is over.
        Timed::UnRegisterTimedEvent(SALE);
        Timed::StartEvent(GIFT, 5);
        wasActive.push_back(Timed::IsEventActive(SALE));
    });
    game.Spawn("components: {TimedEventController: }");
    game.LeaveFor(9);
    game.Step();
    EXPECT_TRUE(wasActive.empty());
    game.LeaveFor(1);
    // The second frame would show a repeated call.
    game.Step(2);
    EXPECT_THAT(wasActive, ElementsAre(true));
    EXPECT_THAT(Timed::EditorGetStats(), testing::FieldsAre(2, 1, 1));
}

TEST(TimedEvents, AreThereForWhicheverCallComesFirstAfterARestart) {
    test::InNewProcess([] {
        test::HookedEngine game(NOON);
        Timed::StartEvent(SALE, 60);
        Timed::StartEvent(GIFT, 60);
    });
    test::InNewProcess([] {
        test::HookedEngine game(NOON);
        // Forcing the end is the first call of this process, so it has to work on the events
        // stored by the one before.
        Timed::ForceEventFinished(GIFT);
    });
    test::HookedEngine game(NOON + TimeSpan::FromHours(1));
    // An hour is far beyond the 60 seconds, yet SALE stays active until someone has registered and
    // a frame has delivered its end.
    EXPECT_TRUE(Timed::IsEventActive(SALE));
    Timed::RegisterTimedEvent(GIFT, [] { ADD_FAILURE() << "A forced event called back"; });
    Timed::RegisterTimedEvent(SALE, [] {});
    game.Step();
    EXPECT_TRUE(Timed::GetAllActiveEvents().empty());
}

TEST(TimedEvents, SurviveADamagedItem) {
    test::HookedEngine game;
    Group()->SetString("D", R"({"_eventItems":[null,{"_id":"sale","_expiryDateTimeStr":"soon","_isActive":true}]})");
    // The null item is skipped, which makes "sale" index 0. Its unreadable date becomes the
    // earliest one and logs an error.
    EXPECT_EQ(Timed::EditorGetEventIdByIndex(0), "sale");
    EXPECT_EQ(Timed::EditorGetEventExpiryByIndex(0), DateTime::Earliest());
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("soon")));
}

TEST(TimedEvents, ShowOnlyThePartsThatMatter) {
    // Fractions are cut towards zero, parts equal to zero are left out unless nothing else
    // remains, and a negative span has a sign on each part. 93605 is 1 day, 2 hours and 5 seconds;
    // next to days the seconds are dropped.
    const std::pair<double, const char*> cases[] = {{0.9, "0s"},   {59.9, "59s"},    {3661, "1h 1m 1s"},
                                                    {86400, "1d"}, {93605, "1d 2h"}, {-61, "-1m -1s"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(Timed::TimeSpanToFormattedStringStrippedMinimised(TimeSpan::FromSeconds(seconds)), text);
    }
}

}  // namespace
