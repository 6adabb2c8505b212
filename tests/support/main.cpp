#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <fmt/format.h>

// The game keeps its state in statics, so every test needs a process of its own. ctest gives it one; when this
// program is run by hand with several tests selected, it starts itself once for each.
namespace {

std::vector<std::string> SelectedTests() {
    std::vector<std::string> names;
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            if (test.should_run()) names.push_back(fmt::format("{}.{}", suite.name(), test.name()));
        }
    }
    return names;
}

bool PassesAlone(const char* program, const std::string& test) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execl("/proc/self/exe", program, ("--gtest_filter=" + test).c_str(), "--gtest_brief=1", nullptr);
        _exit(EXIT_FAILURE);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

/// The filter has been applied only by the time the run starts, hence a listener.
class OneProcessEach : public testing::EmptyTestEventListener {
public:
    explicit OneProcessEach(const char* program) : _program(program) {}

    void OnTestProgramStart(const testing::UnitTest&) override {
        const std::vector<std::string> tests = SelectedTests();
        if (tests.size() <= 1) return;
        std::vector<std::string> failed = tests;
        std::erase_if(failed, [this](const std::string& test) { return PassesAlone(_program, test); });
        for (const std::string& test : failed) fmt::print("FAILED {}\n", test);
        fmt::print("{} passed, {} failed\n", tests.size() - failed.size(), failed.size());
        std::fflush(nullptr);
        _exit(failed.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
    }

private:
    const char* _program;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new OneProcessEach(argv[0]));
    return RUN_ALL_TESTS();
}
