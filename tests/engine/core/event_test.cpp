/*
 * Checks what an event does when its list of handlers, their owners or the event itself change
 * while it is raised, and that a reference stays empty once its object is gone.
 */
#include "engine/core/event.h"

#include "support/test_engine.h"

namespace {

using namespace engine;
using testing::ElementsAre;

struct Listener : Object {
    void First() { heard += '1'; }
    void Second() { heard += '2'; }

    std::string heard;
};

TEST(Event, RunsADoubleSubscriptionTwiceAndRemovesTheLatest) {
    Event<> event;
    Listener listener;
    for (const auto method : {&Listener::First, &Listener::Second, &Listener::First})
        event.Subscribe(&listener, method);
    event.Raise();
    // Leaves First and then Second, so the second raise adds "12"; dropping the earliest would
    // have added "21".
    event.Unsubscribe(&listener, &Listener::First);
    event.Raise();
    EXPECT_EQ(listener.heard, "12112");
}

TEST(Event, CallsASnapshotButNeverADestroyedOwner) {
    auto event = std::make_unique<Event<>>();
    Listener listener;
    auto doomed = std::make_unique<Listener>();
    // First still runs because it was subscribed when the raise began, and Second does not for the
    // same reason. The raise must also survive the loss of the event itself.
    event->Subscribe(&listener, [&] {
        event->Unsubscribe(&listener, &Listener::First);
        event->Subscribe(&listener, &Listener::Second);
        doomed.reset();
        event.reset();
    });
    event->Subscribe(doomed.get(), [&] { listener.heard += "dead"; });
    event->Subscribe(&listener, &Listener::First);
    event->Raise();
    EXPECT_EQ(listener.heard, "1");
}

TEST(Event, GoesOnAfterAHandlerThrowsAndTheLogToleratesLogging) {
    test::TestEngine game;
    Listener listener;
    // This handler logs while a log message is being handed out, which would recurse without end
    // if it were called again for its own message.
    OnLog().Subscribe(&listener, [](LogLevel, std::string_view) { LogError("from inside the log"); });
    Event<> event;
    event.Subscribe(&listener, [] { Ref<Listener>()->First(); });
    event.Subscribe(&listener, &Listener::Second);
    event.Raise();
    EXPECT_EQ(listener.heard, "2");
    EXPECT_THAT(game.TakeErrors(), ElementsAre("Exception in Listener: used an empty reference to Listener"));
}

TEST(Ref, StaysEmptyWhenItsSlotIsReused) {
    auto first = std::make_unique<Listener>();
    const Ref<Listener> ref = *first;
    first.reset();
    // Made after the first is gone, so that it can take over the slot the reference points to.
    const Listener second;
    EXPECT_FALSE(ref);
    EXPECT_THROW(*ref, EmptyRefError);
}

}  // namespace
