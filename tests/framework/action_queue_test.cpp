/*
 * Checks the order, limits and endings of queued actions through one string. An action appends its
 * mark when it runs, its end appends a dot, and the end of the whole batch an exclamation mark.
 * Tests queue actions, call DoActions and compare the string, so "A.!" means that A ran, ended and
 * left nothing to do.
 */
#include "framework/action_queue.h"

#include "support/test_engine.h"

namespace {

using testing::ElementsAre;
using Queue = VeltoEngine::ActionQueue;
using enum Queue::EActionStart;

class ActionQueue : public testing::Test {
protected:
    ActionQueue() {
        queue._pOnActionEnded.Subscribe(&game, [this](int) { history += '.'; });
        queue._pOnAllActionsEnded.Subscribe(&game, [this] { history += '!'; });
    }

    int Add(char mark, Queue::EActionStart start = LAST, bool isAsync = false, Queue::GroupId group = {}) {
        return queue.AddAction([this, mark] { history += mark; }, {}, isAsync, {}, group, start);
    }

    test::TestEngine game;
    Queue queue{"q"};
    std::string history;
};

TEST_F(ActionQueue, RunsInOrderOfUrgencyUnderEveryRemovePolicy) {
    using enum Queue::EActionRemovePolicy;
    for (const auto policy : {ON_ALL_ENDED, ON_ONE_ENDED, UNMANAGED}) {
        history.clear();
        queue.SetActionRemovePolicy(policy);
        EXPECT_EQ(queue.AddAction({}), Queue::NO_ACTION);
        Add('A');
        const int dropped = Add('X');
        Add('B');
        // NEXT goes in front of what waits, so D lands before C, while NOW runs inside the add
        // call and writes "N." first. Cancelling X adds the second dot.
        Add('C', NEXT);
        Add('D', NEXT);
        Add('N', NOW);
        queue.CancelAction(dropped);
        queue.DoActions();
        EXPECT_EQ(history, "N..D.C.A.B.!");
        // The empty action was never queued, which leaves A, X, B, C, D and N. UNMANAGED keeps
        // them after they end.
        EXPECT_EQ(queue._pTotalCount(), policy == UNMANAGED ? 6 : 0);
    }
}

TEST_F(ActionQueue, AsynchronousActionsCountAgainstTheLimitUntilTheyEnd) {
    const int a = Add('A', NOW, true, "pair"), b = Add('B', LAST, true, "pair"), c = Add('C', LAST, true);
    // A already runs and takes one of the two places, so B starts and C keeps waiting.
    queue.DoActions(2);
    queue.OnActionComplete(c);
    EXPECT_THAT(game.TakeErrors(), ElementsAre("[ActionQueue:q] Unexpected action state: WAITING"));
    EXPECT_FALSE(queue.IsAllActionsEnded("pair"));

    queue.CancelActions("pair");
    queue.OnActionComplete(b);
    EXPECT_TRUE(queue.IsAllActionsEnded("pair") && !queue.IsAllActionsEnded({}));
    queue.DoActions(1);
    queue.OnActionComplete(c);
    EXPECT_EQ(history, "AB..C.!");
    queue.OnActionComplete(a);
    EXPECT_THAT(game.TakeWarnings(), ElementsAre("[ActionQueue:q] Failed to find action 0"));
}

TEST_F(ActionQueue, StopsWhenItsTimeIsUp) {
    for (const char mark : {'A', 'B', 'C'}) Add(mark);
    // An action adds two characters, so this clock reads 100, 102, then 104. The allowance of 3
    // ends at 103: B still starts, C does not.
    queue.DoActions(3, [this] { return 100.0f + history.size(); });
    EXPECT_EQ(history, "A.B.");
}

TEST_F(ActionQueue, AnActionCancelledAsItStartsOrRunsEndsOnce) {
    const int early = Add('A');
    // The started event precedes the action's body, so cancelling here keeps A out of the string
    // but still writes its dot.
    queue._pOnActionStarted.Subscribe(&game, [&](int) { queue.CancelAction(early); });
    queue.DoActions();
    // The lambda reads late by reference when it runs, after AddAction has returned the id.
    const int late = queue.AddAction([&] { queue.CancelAction(late); });
    queue.DoActions();
    queue.AddAction([&] { queue.Reset(); });
    queue.DoActions();
    EXPECT_EQ(history, ".!.!");
    EXPECT_EQ(queue._pActiveCount(), 0);
}

TEST_F(ActionQueue, KeepsWhatAnAllEndedHandlerAdds) {
    queue._pOnAllActionsEnded.Subscribe(&game, [this] {
        // B arrives while the end of the batch is being announced; clearing the queue after the
        // event would lose it.
        if (history == "A.!") Add('B');
    });
    Add('A');
    queue.DoActions();
    EXPECT_EQ(history, "A.!B.!");
}

}  // namespace
