#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/system/preferences.h"
#include "support/test_engine.h"

namespace engine {
namespace {

struct QuitSignal {
    int signal;
    bool isIgnoredAtStart;  ///< As nohup leaves SIGHUP, and a script's background job SIGINT.

    friend void PrintTo(const QuitSignal& quit, std::ostream* stream) {
        *stream << sigabbrev_np(quit.signal) << (quit.isIgnoredAtStart ? " ignored at start" : "");
    }
};

class QuitSignals : public testing::TestWithParam<QuitSignal> {};

TEST_P(QuitSignals, QuitAndSaveUnlessTheyWereIgnoredWhenTheGameStarted) {
    const QuitSignal quit = GetParam();
    test::InNewProcess([quit] {
        // Set either way, since a test run as a script's background job starts with SIGINT ignored.
        std::signal(quit.signal, quit.isIgnoredAtStart ? SIG_IGN : SIG_DFL);
        test::TestEngine game;
        preferences::SetInt("coins", 5);
        std::raise(quit.signal);
        EXPECT_EQ(IsQuitRequested(), !quit.isIgnoredAtStart);
        struct sigaction action {};
        sigaction(quit.signal, nullptr, &action);
        EXPECT_EQ(action.sa_handler == SIG_IGN, quit.isIgnoredAtStart) << "what a program the game starts inherits";

        if (quit.isIgnoredAtStart) std::raise(SIGTERM);  // The game can still be asked to quit.
        ASSERT_TRUE(IsQuitRequested());
        game->Quit();
    });
    test::TestEngine game;
    EXPECT_EQ(preferences::GetInt("coins"), 5);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignals,
                         testing::Values(QuitSignal{SIGHUP, false}, QuitSignal{SIGHUP, true}, QuitSignal{SIGINT, false},
                                         QuitSignal{SIGINT, true}, QuitSignal{SIGTERM, false}),
                         [](const testing::TestParamInfo<QuitSignal>& info) {
                             return fmt::format("{}{}", info.param.isIgnoredAtStart ? "Ignored" : "",
                                                sigabbrev_np(info.param.signal));
                         });

/// The signal that ended a shell started as the game would start a program, which then raises it; 0 for none.
int SignalThatEndsAStartedProgram(int signal) {
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", fmt::format("kill -s {} $$", sigabbrev_np(signal)).c_str(), nullptr);
        _exit(EXIT_FAILURE);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST(Signals, ABrokenPipeOrAFileSizeLimitFailsAWriteInTheGameButNotInAProgramItStarts) {
    test::InNewProcess([] {
        test::TestEngine game;
        for (const int signal : {SIGPIPE, SIGXFSZ}) {
            std::raise(signal);
            EXPECT_FALSE(IsQuitRequested()) << sigabbrev_np(signal);
            EXPECT_EQ(SignalThatEndsAStartedProgram(signal), signal);
        }
    });
}

}  // namespace
}  // namespace engine
