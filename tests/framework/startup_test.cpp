/*
 * Checks start-up jobs and scene loading from the first frame to the last callback. Scenes written
 * as YAML hold jobs that finish after a set number of updates and append their names to a list;
 * the order of that list shows whether dependencies, number prefixes and load callbacks were
 * respected. Jobs also subscribe to an event that outlives them, so its subscriber count shows
 * what a reload leaves behind.
 */
#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "framework/scenes/default_scene_loader.h"
#include "framework/scenes/scene_loader.h"
#include "framework/startup/initialisation_facade.h"
#include "framework/update_manager.h"
#include "support/test_engine.h"

namespace {

using namespace engine;
using test::WriteContent;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> finished;
Event<> lastingEvent;

/// A start-up job that takes some frames, and subscribes to things that outlive it.
class SlowJob : public InitialisationObject {
    void startInitialising() override {
        _currentState = InitialisationState::INITIALISING;
        // Neither subscription is undone in this class. Both must end with the object, or reloads
        // would pile them up.
        lastingEvent.Subscribe(this, [] {});
        UpdateManager::AddUpdate(this, [](float) {});
    }

    InitialisationState updateInitialisation() override {
        // Finishes on the update that brings the count to zero: the first for 1, the third for the
        // default 3.
        if (--_frames > 0) return _currentState;
        finished.push_back(Name());
        return InitialisationState::FINISHED;
    }

    int _frames = 3;

    BOOST_DESCRIBE_CLASS(SlowJob, (InitialisationObject), (), (), (_frames))
};
ENGINE_REGISTER(SlowJob);

bool HasStartedUp() {
    return InitialisationFacade::_pInstance()->_pHasFinished();
}

// A job whose work and end are set by the test. Update runs onUpdate, which may change the manager
// that is calling it.
struct ScriptedJob : Object, JobManager::IJob {
    std::string _pName() const override { return "Job"; }
    bool Start() override { return true; }
    void Update() override { onUpdate(); }
    bool _pIsFinished() const override { return isFinished; }

    std::function<void()> onUpdate = [] {};
    bool isFinished = false;
};

TEST(JobManager, ARemovalDuringAPassSkipsNoJob) {
    JobManager manager;
    ScriptedJob quitter;
    ScriptedJob slow;
    int updates = 0;
    int finishes = 0;
    // Removes itself in the middle of the pass. Moving on by index after the erase would jump over
    // slow, which comes next.
    quitter.onUpdate = [&] { manager.UnregisterJob(quitter); };
    slow.onUpdate = [&] { slow.isFinished = ++updates == 2; };
    manager.RegisterJob(quitter, true);
    manager.RegisterJob(slow, true);
    manager._pOnAllJobsFinished.Subscribe(&slow, [&] { ++finishes; });

    manager.Update();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(finishes, 0);
    manager.Update();
    // One more pass after the end must not announce it again.
    manager.Update();
    EXPECT_EQ(finishes, 1);
}

TEST(StartUp, JobsFinishInDependencyOrderAndAnEmptyProxyHoldsNobodyBack) {
    WriteContent("scenes/Jobs", R"(
objects:
  - {name: C, components: {SlowJob: {frames: 1, initDepends: [/B, /Proxy]}}}
  - {name: B, components: {SlowJob: {frames: 2, initDepends: [/A]}}}
  - {name: A, components: {SlowJob: {frames: 5}}}
  - {name: Proxy, components: {InitialisationProxy: }}
)");
    test::TestEngine game({.firstScene = "Jobs"});
    ASSERT_TRUE(game.RunUntil(HasStartedUp));
    EXPECT_THAT(finished, ElementsAre("A", "B", "C"));
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("'Proxy' has no target script")));
}

TEST(StartUp, NumberPrefixesOrderTheFacadesChildren) {
    test::TestEngine game;
    game.Spawn(R"(
components: {InitialisationFacade: {orderByNumberPrefix: true}}
children:
  - {name: 2 Screens, components: {SlowJob: {frames: 1}}}
  - {name: 1.10 Sound, components: {SlowJob: {frames: 2}}}
  - {name: 1.9 Pools, components: {SlowJob: {frames: 3}}}
  - {name: Unnumbered, components: {SlowJob: {frames: 20}}}
)");
    // The numbers are compared part by part, so 1.9 comes before 1.10. The frame counts run
    // against that order. Unnumbered takes 20 frames, more than the other three together (1 + 2 +
    // 3), so it ends last even if it does not wait.
    ASSERT_TRUE(game.RunUntil(HasStartedUp));
    EXPECT_THAT(finished, ElementsAre("1.9 Pools", "1.10 Sound", "2 Screens", "Unnumbered"));
}

TEST(StartUp, ACycleIsLoggedOnceAndDestroyingAMemberReleasesTheRest) {
    test::TestEngine game;
    game.Spawn(R"(
children:
  - {name: A, components: {SlowJob: {initDepends: [/B]}}}
  - {name: B, components: {SlowJob: {initDepends: [/A]}}}
)");
    game.Run(1);
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("A -> B -> A")));
    // A and B wait for each other, so neither can start. With A gone, B has nothing left to wait
    // for.
    Destroy(FindByName("A"));
    ASSERT_TRUE(game.RunUntil(HasStartedUp));
    EXPECT_THAT(finished, ElementsAre("B"));
}

class SceneLoading : public testing::Test {
protected:
    SceneLoading() {
        WriteContent("scenes/Level", "objects: [{name: Job, components: {SlowJob: }}]");
        WriteContent("scenes/Other", "objects: [{name: Other}]");
        // The game's own "Empty" loads this.
        WriteContent("scenes/Game", "objects: [{name: Job, components: {SlowJob: }}]");
    }

    test::TestEngine game;
};

TEST_F(SceneLoading, ReloadingThroughEmptyLeavesNothingBehind) {
    std::set<int> objectCounts;
    for (std::size_t round = 1; round <= 10; ++round) {
        ASSERT_TRUE(DefaultSceneLoader::LoadLevel("Empty", true, false, true));
        // Each round adds one finished job. Waiting for it makes sure that objects are counted at
        // the same stage each time.
        ASSERT_TRUE(game.RunUntil([&] { return finished.size() == round; }));
        objectCounts.insert(ObjectCount());
        // One subscriber means that the jobs of earlier rounds are gone.
        EXPECT_EQ(lastingEvent.Count(), 1);
    }
    // A set of size one: all ten rounds ended with the same number of objects.
    EXPECT_THAT(objectCounts, testing::SizeIs(1));
}

TEST_F(SceneLoading, CompletionCanWaitForTheNewScenesJobs) {
    DefaultSceneLoader::LoadLevel(
        "Level", true, false, false, [] { finished.emplace_back("load"); }, true);
    game.Run(1);
    EXPECT_THAT(finished, ElementsAre("Job", "load"));

    // The level is loaded already, so nothing starts and the result is false, yet the callback has
    // run by the time the call returns.
    EXPECT_FALSE(DefaultSceneLoader::LoadLevel("Level", true, false, false, [] { finished.emplace_back("again"); }));
    EXPECT_EQ(finished.back(), "again");
    EXPECT_FALSE(DefaultSceneLoader::LoadLevel("Nowhere"));
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("\"Nowhere\" is not in build settings")));
}

TEST_F(SceneLoading, ANewAttemptDropsADelayedLoadButQueuesBehindOneUnderWay) {
    for (const auto& [framesBetween, isFirstLoaded] : {std::pair(1, false), std::pair(2, true)}) {
        // The round before ended on "Other", so the recorded scene is reset first.
        SceneLoader::SetLoadedScene("None");
        SceneLoader& loader = SceneObject::Create("Loader").AddComponent<SceneLoader>();
        std::vector<std::string> results;
        loader.loadAdditively = true;
        loader.levelName = "Level";
        loader.AttemptLoadLevel([&](bool success) { results.emplace_back(success ? "loaded" : "failed"); });
        // After one frame the first load is still delayed and can be dropped. After two it is
        // under way, so it completes and "Other" follows. The first callback reports failure in
        // both cases; whether Level is loaded tells them apart.
        game.Step(framesBetween);
        loader.levelName = "Other";
        loader.AttemptLoadLevel([&](bool) { results.push_back(SceneLoader::_pLastLoadedSceneName()); });
        // Has to outlast both loads, since their callbacks write to a vector that ends with this
        // round.
        game.Run(1);
        EXPECT_THAT(results, ElementsAre("failed", "Other"));
        EXPECT_EQ(SceneLoader::IsSceneLoaded("Level"), isFirstLoaded);
    }
}

}  // namespace
