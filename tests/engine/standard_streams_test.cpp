#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "support/test_engine.h"

namespace engine {
namespace {

using testing::HasSubstr;

/// What was said on standard error while `body` ran, which writes there through a pipe.
std::string SaidOnStandardError(const std::function<void()>& body) {
    int said[2];
    EXPECT_EQ(pipe2(said, O_CLOEXEC), 0);
    const int kept = dup(STDERR_FILENO);
    dup2(said[1], STDERR_FILENO);
    close(said[1]);
    body();
    dup2(kept, STDERR_FILENO);
    close(kept);
    std::string text(512, '\0');
    const ssize_t read = ::read(said[0], text.data(), text.size());
    close(said[0]);
    text.resize(std::max<ssize_t>(read, 0));
    return text;
}

/// The program may open no more files, as a launcher can leave it: neither /dev/null nor a stand-in can take the
/// closed stream's place, and the program says so where it still can, rather than end without a word.
TEST(StandardStreams, OneThatNothingCanFillIsToldOnAnotherThatIsOpen) {
    test::InNewProcess([] {
        const int kept = dup(STDOUT_FILENO);
        bool isFilled = true;
        const std::string said = SaidOnStandardError([&] {
            rlimit files{};
            getrlimit(RLIMIT_NOFILE, &files);
            close(STDOUT_FILENO);
            const rlimit none{STDOUT_FILENO, files.rlim_max};  // Only numbers below standard output's may be opened.
            setrlimit(RLIMIT_NOFILE, &none);
            isFilled = OpenClosedStandardStreams();
            setrlimit(RLIMIT_NOFILE, &files);
        });
        dup2(kept, STDOUT_FILENO);
        close(kept);
        EXPECT_FALSE(isFilled);
        EXPECT_THAT(said, HasSubstr(": standard output is closed, and nothing can take its place: /dev/null cannot be "
                                    "opened (Too many open files), nor can the root folder (Too many open files)\n"));
    });
}

}  // namespace
}  // namespace engine
