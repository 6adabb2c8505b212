/*
 * Checks when components get their callbacks and what becomes of objects, references, memory and
 * saves as things are destroyed, scenes change and the game quits. Each CallbackProbe appends its
 * name and callback to one shared list, then runs an action that the test may have set for that
 * callback. Tests drive the game by steps, scene loads or signals, and compare the list taken by
 * TakeCalls with the expected order. Calls that do not matter to a test must be taken first, for
 * which Settle runs one step and drops them.
 */
#include <csignal>

#include "engine/assets/assets.h"
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/system/preferences.h"
#include "support/full_disk.h"
#include "support/memory.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Shared by all probes, so that it shows the order of calls across objects.
std::vector<std::string> calls;

std::vector<std::string> TakeCalls() {
    return std::exchange(calls, {});
}

/// Records its callbacks, and does what a test asks of it in them.
class CallbackProbe : public Component {
public:
    // Keyed by the recorded text, such as "frame". An action runs after its callback is recorded,
    // so whatever it sets off comes later in the list.
    std::map<std::string, std::function<void()>> actions;
    Ref<CallbackProbe> _partner;

private:
    void Record(const std::string& callback) {
        calls.push_back(Name() + '.' + callback);
        // The check with contains matters: indexing alone would add an empty function, and calling
        // that throws.
        if (actions.contains(callback)) actions[callback]();
    }

    // Reads the partner while being created, which shows whether references are already filled in
    // at that time.
    void OnCreate() override { Record(_partner ? "create with " + _partner->Name() : "create"); }
    void OnEnable() override { Record("enable"); }
    void OnStart() override { Record("start"); }
    void OnFrame() override { Record("frame"); }
    void OnLateFrame() override { Record("late"); }
    void OnDisable() override { Record("disable"); }
    void OnDestroy() override { Record("destroy"); }
    void OnFocusChanged(bool hasFocus) override { Record(hasFocus ? "focus" : "blur"); }
    void OnQuit() override { Record("quit"); }

    BOOST_DESCRIBE_CLASS(CallbackProbe, (Component), (_partner), (), ())
};
ENGINE_REGISTER(CallbackProbe);

class Lifetime : public testing::Test {
protected:
    Lifetime() { test::WriteContent("scenes/Yard", "objects: [{name: New, components: {CallbackProbe: }}]"); }

    CallbackProbe& Probe(const std::string& name, Ref<Transform> parent = nullptr) {
        return SceneObject::Create(name, parent).AddComponent<CallbackProbe>();
    }

    // Lets new probes start and run their first frame, then drops those calls.
    void Settle() {
        game.Step();
        TakeCalls();
    }

    test::TestEngine game;
};

TEST_F(Lifetime, CallbacksComeInOrderAndCreationWaitsForActivation) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.SetActive(false);
    CallbackProbe& probe = Probe("A", parent.GetTransform());
    game.Step();
    EXPECT_THAT(TakeCalls(), IsEmpty());
    EXPECT_FALSE(FindInScene<CallbackProbe>());
    EXPECT_EQ(FindInScene<CallbackProbe>(Inactive::INCLUDE), &probe);

    // Creation and enabling happen inside SetActive, before any step; start waits for the next
    // frame.
    parent.SetActive(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("A.create", "A.enable"));
    game.Step();
    probe.SetEnabled(false);
    game.Step();
    probe.SetEnabled(true);
    // Destroy takes effect at the end of the step, so the probe still gets its frame and late
    // calls. Enabling it again brings no second start.
    Destroy(parent);
    game.Step();
    EXPECT_THAT(TakeCalls(), ElementsAre("A.start", "A.frame", "A.late", "A.disable", "A.enable", "A.frame", "A.late",
                                         "A.disable", "A.destroy"));
    EXPECT_EQ(ObjectCount(), 0);
}

TEST_F(Lifetime, AnObjectCanDestroyItselfFromAnyOfItsCallbacks) {
    for (const char* callback : {"start", "frame", "late", "disable", "destroy"}) {
        const Ref<CallbackProbe> probe = Probe("A");
        // The action holds a Ref of its own, so it does not depend on the loop's variable.
        probe->actions[callback] = [probe] { Destroy(probe->Owner()); };
        game.Step();
        // Start, frame and late have destroyed the object by now. Disable and destroy come only
        // with a destruction, so it is begun here and the callback asks for it a second time,
        // which must still give a single destroy call.
        if (probe) Destroy(probe->Owner());
        game.Step();
        EXPECT_FALSE(probe) << callback;
        EXPECT_THAT(TakeCalls(), testing::Contains("A.destroy").Times(1)) << callback;
    }
}

TEST_F(Lifetime, ASubscriberDestroyedFromItsEventLeavesNoSubscription) {
    Event<> event;
    CallbackProbe& probe = Probe("A");
    // Destroys the component, not its object, so A stays behind with its Transform as the one
    // component left. The second Raise must not reach the destroyed probe.
    event.Subscribe(&probe, [&] { Destroy(probe); });
    event.Raise();
    game.Step();
    event.Raise();
    EXPECT_EQ(event.Count(), 0);
    EXPECT_EQ(FindByName("A")->ComponentCount(), 1);
}

TEST_F(Lifetime, ASceneLoadFromACallbackEmptiesRefsButSparesWhatIsKept) {
    const Ref<CallbackProbe> caller = Probe("Caller");
    const Ref<CallbackProbe> kept = Probe("Kept");
    kept->Owner().KeepAcrossLoads();
    Settle();

    // Captures a plain pointer because the load empties each Ref to the caller, while its memory
    // must last until the callback returns.
    caller->actions["frame"] = [self = caller.Get()] {
        LoadScene("Yard");
        calls.push_back(self->Name() + " is still in memory");
    };
    game.Step();
    // The old scene is torn down and the new one created inside LoadScene. The caller gets no late
    // call, New does not start in this step, and Kept goes on with its frame.
    EXPECT_THAT(TakeCalls(), ElementsAre("Caller.frame", "Caller.disable", "Caller.destroy", "New.create", "New.enable",
                                         "Caller is still in memory", "Kept.frame", "Kept.late"));
    EXPECT_FALSE(caller);
    EXPECT_TRUE(kept);
    EXPECT_EQ(time::SinceLevelLoad(), 0);
}

TEST_F(Lifetime, AChangeOfSceneGivesTheFreedMemoryBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "only the C library's own allocator is asked to give memory back";
#endif
    // Measures the process before the crowd, with it and after the scene change. A growth of 40
    // MiB, for example, must shrink below 20.
    const long before = test::ResidentBytes();
    for (int i = 0; i < 30000; ++i) Probe("Crowd");
    // Made after the crowd, so that the heap cannot simply shrink from its end.
    SceneObject::Create("Pin").KeepAcrossLoads();
    Settle();
    const long crowded = test::ResidentBytes();
    // Demands at least 10 MiB of growth, so that ordinary fluctuation cannot decide the result.
    ASSERT_GT(crowded - before, 10 << 20) << "the crowd is too small to show anything";

    ASSERT_TRUE(LoadScene("Yard"));
    Settle();
    // What stays is the containers' room for the crowd, not the crowd.
    EXPECT_LT(test::ResidentBytes() - before, (crowded - before) / 2);
}

TEST_F(Lifetime, ASceneResolvesEveryReferenceBeforeAnyCallback) {
    test::WriteContent("scenes/Pair", R"(
objects:
  - {name: A, components: {CallbackProbe: {partner: /B}}}
  - {name: B, components: {CallbackProbe: {partner: ../A, enabled: false}}}
)");
    ASSERT_TRUE(LoadScene("Pair"));
    // A is created knowing B, which comes later in the file. B is disabled and so gets create
    // without enable.
    EXPECT_THAT(TakeCalls(), ElementsAre("A.create with B", "A.enable", "B.create with A"));
    EXPECT_EQ(ObjectCount(), 2);
}

TEST_F(Lifetime, AnExceptionNamesItsComponentAndTheFrameGoesOn) {
    // Using an empty Ref throws. The exception ends this one callback: the broken probe still gets
    // its late call, and the other probe its frame.
    Probe("Broken").actions["frame"] = [] { Ref<Transform>()->Root(); };
    Probe("Sound");
    game.Step();
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Broken (CallbackProbe): used an empty reference")));
    EXPECT_THAT(TakeCalls(), testing::IsSupersetOf({"Sound.frame", "Broken.late"}));
}

TEST_F(Lifetime, LosingFocusStopsFramesButNeverBeforeTheFirst) {
    Probe("A");
    TakeCalls();
    // Focus is lost before the first step, yet that step still runs a full frame and reports the
    // loss after it. The other four steps add no calls.
    game->SetFocus(false);
    game.Step(5);
    game->SetFocus(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("A.start", "A.frame", "A.late", "A.blur", "A.focus"));
}

TEST_F(Lifetime, QuitReachesEveryoneBeforeAnythingIsTornDown) {
    Probe("A");
    // An inactive object is still told to quit. It gets no disable later, as that happened here,
    // before Settle dropped the calls.
    Probe("B").Owner().SetActive(false);
    Settle();
    // raise returns after the signal's handler has run, so the request can be checked at once; the
    // quitting itself is left to the call below.
    std::raise(SIGTERM);
    ASSERT_TRUE(IsQuitRequested());
    game->Quit();
    EXPECT_THAT(TakeCalls(), ElementsAre("A.quit", "B.quit", "A.disable", "A.destroy", "B.destroy"));
}

TEST(Quit, WhoseSaveFailsSaysWhatWasNotSavedWhateverTheSavesBeforeIt) {
    for (const bool isFullAtQuit : {true, false}) {
        // Each case gets a process of its own, so that one quit leaves nothing behind for the
        // next.
        test::InNewProcess([isFullAtQuit] {
            test::TestEngine game;
            preferences::SetInt("coins", 5);
            {
                // The disk is full while this object lives, so the closing brace makes room again
                // and the quit below can succeed where Flush failed.
                test::FullDisk full;
                preferences::Flush();
            }
            EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("Cannot save")));
            if (isFullAtQuit) {
                test::FullDisk full;
                game->Quit();
                EXPECT_THAT(game.TakeErrors(), IsEmpty()) << "the same failure is said once";
                EXPECT_THAT(game.TakeMessages(), testing::Contains(HasSubstr("The game ends without saving")));
                // An ASSERT, because the next line reads the failure and must not run without one.
                ASSERT_TRUE(SavesAtQuit().failure);
                EXPECT_EQ(SavesAtQuit().failure->cause, SaveCause::FULL);
                EXPECT_FALSE(SavesAtQuit().isProgressSaved);
            } else {
                game->Quit();
                // The earlier failure must not count once the saving at quit has succeeded.
                EXPECT_FALSE(SavesAtQuit().failure);
            }
        });
    }
}

TEST_F(Lifetime, ReparentingKeepsTheWorldPoseAndRefusesALoop) {
    Transform& parent = game.Spawn("{position: [1, 2, 3], rotation: [0, 90, 0], scale: 2}").GetTransform();
    Transform& child = game.Spawn("{position: [5, 2, 3]}").GetTransform();
    child.SetParent(parent);
    // The child is 4 away along world x. The parent's turn points its z axis that way and its
    // scale of 2 halves the distance, which gives [0, 0, 2].
    EXPECT_THAT(child.LocalPosition(), test::Near({0, 0, 2}));
    EXPECT_THAT(child.WorldScale(), test::Near(Vec3(1)));
    EXPECT_THAT(TransformPoint(child.WorldToLocal(), {5, 3, 3}), test::Near(UP));

    const auto version = child.WorldVersion();
    parent.Translate(UP);
    EXPECT_THAT(child.Position(), test::Near({5, 3, 3}));
    // The child itself was not touched, so its version must also change with its parent's
    // movement.
    EXPECT_NE(child.WorldVersion(), version);

    // The parent would become its own ancestor. The call is refused with one error and leaves it
    // without a parent.
    parent.SetParent(child);
    EXPECT_FALSE(parent.Parent());
    EXPECT_THAT(game.TakeErrors(), testing::SizeIs(1));
}

}  // namespace
