// The real boot scene, with a game scene after it that starts nothing.
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "app/game_config.h"
#include "audio/fidelity/fidelity_facade.h"
#include "audio/sound/audio_helper.h"
#include "engine/render/display/display.h"
#include "engine/system/device.h"
#include "engine/system/files.h"
#include "engine/system/paths.h"
#include "framework/startup/initialisation_facade.h"
#include "services/ads/ad_facade.h"
#include "services/ads/project_ad_facade.h"
#include "services/sdk/remote_config.h"
#include "support/memory.h"
#include "support/prepared_save.h"
#include "support/test_engine.h"
#include "ui/framework/screen_facade.h"
#include "ui/framework/screen_loading.h"

namespace {

using VeltoEngine::Ads::AdFacade;

class Boot : public testing::Test {
protected:
    // The game scene with its manager held back, so that nothing of the game starts.
    Boot() {
        // Written before a test body makes its engine, so the stub is what the boot loads. Tests
        // that need the shipped game scene write it back over this one.
        test::WriteContent("scenes/Game", "objects: [{name: GameManager, active: false, components: {GameManager: }}]");
    }

    // Asks for both, since either the scene change or the end of the initialisation could come
    // first. Static, so that it can be handed to RunUntil as a plain function.
    static bool HasBooted() {
        return engine::ActiveSceneName() == "Game" && InitialisationFacade::_pInstance()->_pHasFinished();
    }
};

/// From here on, opening an internet socket kills the process.
void ForbidTheNetwork() {
    // The jump counts are relative to the next rule. A call other than socket skips four rules to
    // the last one, which allows it. For socket, the first argument is its address family: AF_INET
    // skips one rule to reach the kill, AF_INET6 falls through to it, and any other family, such
    // as a local socket, skips it and is allowed.
    sock_filter rules[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_socket, 0, 4),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_INET, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_INET6, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{std::size(rules), rules};
    // Without this flag the kernel refuses a filter from a process that lacks the privilege to
    // install one. Neither the flag nor the filter can be taken back, so call this only in a
    // process of its own.
    ASSERT_EQ(prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0), 0);
    ASSERT_EQ(prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program), 0);
}

TEST_F(Boot, SoundFidelityAndTheLoadingScreenAreReadyWhenTheGameLoads) {
    // Declared before the engine, so it is destroyed after it.
    engine::Display display;
    test::PoseAsDevice(false);
    test::TestEngine game(GameConfig());
    int loads = 0;
    // The checks run inside the callback, at the moment the scene changes, so they show what is
    // ready by then and not what becomes ready later. The count proves that the callback ran at
    // all, and ran once.
    engine::OnActiveSceneChanged().Subscribe(&game, [&] {
        ++loads;
        EXPECT_FALSE(FidelityFacade::_pInstance()->_pIsLowFidelity());
        EXPECT_TRUE(AudioHelper::PlaySfx("BUTTON_CLICK"));
        EXPECT_EQ(Facades<ScreenFacade>::Instance()->_pMainScreenFlow()->_pCurrentScreen(),
                  ScreenLoading::_pInstance().Get());
        EXPECT_TRUE(ScreenLoading::_pInstance()->_pIsShowing());
    });
    ASSERT_TRUE(game.RunUntil(HasBooted, 2));
    game.Run(1);
    EXPECT_EQ(loads, 1);
    const engine::Picture picture = display.Capture();
    // An empty picture would have one colour throughout, so two pixels that differ show that
    // something was drawn.
    EXPECT_NE(picture.At(270, 950), picture.At(270, 10)) << "the loading screen is drawn with no camera";
    EXPECT_EQ(engine::device::ScreenSleepTimeout(), engine::device::NEVER_SLEEP);
    EXPECT_THAT(game.TakeWarnings(), testing::IsEmpty());
}

TEST_F(Boot, TheJobsFinishOneAfterAnotherAndTheGameLoadsLast) {
    test::TestEngine game(GameConfig());
    std::vector<std::string> finished;
    // The handler is given the job interface, so the cast goes across to the object side to learn
    // the type's name. A job that is not an engine object would throw std::bad_cast here.
    InitialisationFacade::_pInstance()->_pJobManager()._pOnJobFinished.Subscribe(&game, [&](JobManager::IJob& job) {
        finished.push_back(job._pName() + ":" + dynamic_cast<const engine::Object&>(job).Type().name);
    });
    ASSERT_TRUE(game.RunUntil(HasBooted, 2));
    // Demands exactly these jobs in this order. The type after the colon tells apart the two jobs
    // that are both named Ads.
    EXPECT_THAT(finished, testing::ElementsAre("FidelityFacade:InitialisationProxy", "InternetTime:InitialisationProxy",
                                               "FirstLaunchChecker:InitialisationProxy", "SoundFacade:SoundFacade",
                                               "Ads:InitialisationProxy", "Ads:ProjectAdFacade", "Screens:ScreenLoader",
                                               "GameLoader:InitialisationProxy"));
}

TEST_F(Boot, APipeInTheLogsPlaceIsLeftAloneAndTheGameStartsWithAWarning) {
    // The alarm's signal ends the whole process, so a start that hangs must do so in a child,
    // where it counts as a failure after 20 seconds.
    test::InNewProcess([] {
        // Opening the pipe used to wait for a reader for ever.
        alarm(20);
        const std::filesystem::path log = test::DataFolder() / "EngineLog.txt";
        ASSERT_EQ(mkfifo(log.c_str(), 0644), 0);
        test::TestEngine game(GameConfig());
        ASSERT_TRUE(game.RunUntil(HasBooted, 2));
        EXPECT_THAT(game.TakeWarnings(),
                    testing::Contains("[DebugLogSerializer] Cannot write the log to " + log.string() +
                                      " (it is not a plain file); the game plays on without it."));
        // Still a pipe, so the start did not replace it with a file of its own.
        EXPECT_TRUE(std::filesystem::is_fifo(log));
    });
}

TEST_F(Boot, AGameSceneOrHavenCutShortEndsTheStartWithItsFileAndLine) {
    const auto shipped = [](const std::string& name) {
        return engine::files::ReadBytes(engine::paths::Content() / (name + ".yaml"));
    };
    for (const std::string damaged : {"scenes/Game", "templates/havens/haven_3"}) {
        test::InNewProcess([&] {
            // Puts the shipped scene back in place of the fixture's stub, so that the haven's
            // round has a whole game scene around the damage. In the other round the cut text then
            // overwrites it.
            test::WriteContent("scenes/Game", shipped("scenes/Game"));
            // Cut inside a map written on one line, as a download or a copy would stop anywhere.
            const std::string text = shipped(damaged);
            // Looks for the first brace in the second half and keeps it, which leaves the map
            // open. In a text of 1000 characters with a brace at 512, the first 513 are kept.
            test::WriteContent(damaged, text.substr(0, text.find('{', text.size() / 2) + 1));

            test::TestEngine game(GameConfig());
            ASSERT_TRUE(game.RunUntil(engine::IsQuitRequested, 3)) << damaged;
            const std::string where = damaged + R"(\.yaml:[0-9]+: )";
            EXPECT_THAT(engine::FailureReason(), testing::ContainsRegex(where));
            // Exactly one error may be logged, so a failure that sets off others does not pass.
            EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(testing::ContainsRegex(where)));
            EXPECT_NE(engine::ActiveSceneName(), "Game");
        });
    }
}

/// From here on, the process ends with a failure once it holds `extraBytes` more than now.
void LimitTheMemory(long extraBytes) {
    // Counted from what the process holds now, so the test program's own size does not use up the
    // allowance.
    const long limit = test::ResidentBytes() + extraBytes;
    // The thread outlives this call, so it copies the limit. It is detached because its loop ends
    // only by ending the process.
    std::thread([limit] {
        while (test::ResidentBytes() < limit) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::fprintf(stderr, "The memory grew past its limit.\n");
        // Leaves at once without running destructors or exit handlers, since other threads may
        // still be busy and allocating. The message is out already, as stderr is not buffered.
        _exit(EXIT_FAILURE);
    }).detach();
}

/// Lines that each repeat the one before nine times: 9^9 values, which used to take gigabytes.
std::string NineOfTheLineBefore() {
    // The leading line break keeps the first key off the scene's last line, should that line lack
    // one of its own.
    std::string bomb = "\nbomb0: &bomb0 [x, x, x, x, x, x, x, x, x]\n";
    for (int level = 1; level <= 8; ++level) {
        std::string items = fmt::format("*bomb{}", level - 1);
        // The first alias is already in place, so eight more make nine. Level 1 then stands for 81
        // values, and level 8 for 387,420,489.
        for (int i = 1; i < 9; ++i) items += fmt::format(", *bomb{}", level - 1);
        bomb += fmt::format("bomb{}: &bomb{} [{}]\n", level, level, items);
    }
    return bomb;
}

/// A long text used through a few thousand aliases: a gigabyte from 282 KB, which the count of values let through.
std::string ALongTextManyTimes() {
    // The text has 262,144 characters, so 4000 uses of it come to 1,048,576,000, though the list
    // itself has only 4000 entries.
    std::string bomb = fmt::format("\ntext: &text {}\nbomb: [", std::string(256 << 10, 'x'));
    for (int i = 0; i < 4000; ++i) bomb += i == 0 ? "*text" : ", *text";
    return bomb + "]\n";
}

TEST_F(Boot, AFileWhoseAliasesExpandWithoutEndStopsTheStartWithItsFileInLittleMemory) {
    // The two differ in what grows: the first in the number of values, the second in the length of
    // the text. A limit on one alone would miss the other.
    for (const std::string& bomb : {NineOfTheLineBefore(), ALongTextManyTimes()}) {
        test::InNewProcess([&bomb] {
            // Set before the engine exists, so that its whole start counts against the 256 MB.
            LimitTheMemory(256 << 20);
            test::WriteContent("scenes/Game",
                               engine::files::ReadBytes(engine::paths::Content() / "scenes/Game.yaml") + bomb);
            test::TestEngine game(GameConfig());
            ASSERT_TRUE(game.RunUntil(engine::IsQuitRequested, 3));
            const std::string where = R"(scenes/Game\.yaml:[0-9]+: its aliases expand to more than a file may hold)";
            EXPECT_THAT(engine::FailureReason(), testing::ContainsRegex(where));
            EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(testing::ContainsRegex(where)));
            // Only for whoever reads the output; the limit above is what fails the test.
            std::fprintf(stderr, "peak memory: %.0f MB\n", test::PeakMegabytes());
        });
    }
}

TEST_F(Boot, AGameSceneOrHavenCutAtTheEndOfALineEndsTheStartWithItsFileAndWhatIsMissing) {
    struct Cut {
        std::string file;
        /// The file stops just before the first line that begins so.
        std::string before;
        /// What the reason says after the file's name.
        std::string missing;
    };
    // The first five still build as scenes, and used to leave the game on its loading screen for ever.
    const Cut cuts[] = {
        {"scenes/Game", "  - name: Main Camera", "there is no GameManager"},
        {"scenes/Game", "  - name: GameManager", "there is no GameManager"},
        {"scenes/Game", "        biomeParams:", "GameManager has no biomeParams"},
        {"scenes/Game", "        playerPrefab:", "GameManager has no playerPrefab"},
        {"scenes/Game", "        leftForDeadCamera:", "GameManager has no leftForDeadCamera"},
        {"scenes/Game", "  - {template: templates/game/helicopter", "follow: there is no object '/CrashedHelicopter'"},
        {"templates/havens/haven_3", "children:", "there is no object 'Barrel1'"},
    };
    for (const Cut& cut : cuts) {
        test::InNewProcess([&] {
            const std::string text = engine::files::ReadBytes(engine::paths::Content() / (cut.file + ".yaml"));
            // The line break in the search makes it match only at the start of a line, and the cut
            // below keeps that break. With "a\nb\n" and a cut before "b", "a\n" is left.
            const std::size_t end = text.find("\n" + cut.before);
            // Without this check a line no longer in the content would give npos, and npos + 1
            // wraps to 0, so the test would go on with an empty file.
            ASSERT_NE(end, std::string::npos) << cut.before;
            test::WriteContent("scenes/Game", engine::files::ReadBytes(engine::paths::Content() / "scenes/Game.yaml"));
            test::WriteContent(cut.file, text.substr(0, end + 1));

            test::TestEngine game(GameConfig());
            ASSERT_TRUE(game.RunUntil(engine::IsQuitRequested, 3)) << cut.before;
            // The line number is optional here, because something that is missing may have no line
            // to point to.
            const std::string where = cut.file + R"(\.yaml(:[0-9]+)?: )" + cut.missing;
            EXPECT_THAT(engine::FailureReason(), testing::ContainsRegex(where));
            EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(testing::ContainsRegex(where)));
        });
    }
}

TEST_F(Boot, AsShippedEveryVideoRewardsAtOnceAndNothingOpensAConnection) {
    test::InNewProcess([] {
        // Comes before the engine, because threads inherit the filter only if they start after it
        // is installed.
        ForbidTheNetwork();
        test::TestEngine game(GameConfig());
        ASSERT_TRUE(game.RunUntil(HasBooted, 2));
        EXPECT_FALSE(NobraGames::Talvex::Config::advertisingIdFetched) << "the getter would wait";

        ProjectAdFacade::CheckActivateInterstitials();
        EXPECT_EQ(AdFacade::_pInstance()->_pInterstitialBlockedReason(),
                  AdFacade::EInterstitialBlockedReason::PER_DAY_COUNT);
        for (const char* video : {"bp_trees", "sa_coins", "sa_starthelper", "sa_survivors", "Askforhelp",
                                  "safehavenboth", "sh_survivors", "tile", "chest", "horde"}) {
            // Fresh for each video, and checked with no frame run in between, so the reward has to
            // arrive within the call itself.
            bool isRewarded = false;
            ProjectAdFacade::ShowRewardVideoAd(video, [&](bool reward) { isRewarded = reward; });
            EXPECT_TRUE(isRewarded && ProjectAdFacade::IsRewardVideoAdAvailable(video)) << video;
        }
        // Plays on for a while, so that a connection opened late would still meet the filter.
        game.Run(5);
    });
}

}  // namespace
