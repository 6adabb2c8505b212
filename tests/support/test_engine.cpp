/*
 * Gives a test its own scratch folder and a real engine that is stepped by hand. DataFolder and
 * WriteContent share one ScratchFolder, made on first use, and TestEngine points the engine at it.
 * Run and RunUntil advance the game through Step. Log lines are sorted into three lists as they
 * arrive, and those still in the error list at the end fail the test.
 */
#include "support/test_engine.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "engine/assets/assets.h"
#include "engine/system/paths.h"

namespace test {
namespace {

namespace fs = std::filesystem;

/// Holds the data folder and the written content. Only the process that made it removes it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = fs::temp_directory_path() / "driftdeck-test-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("Cannot make " + pattern);
        _path = pattern;
        // Private, as the game makes its own.
        fs::create_directory(_path / "data");
        fs::permissions(_path / "data", fs::perms::owner_all);
    }

    ~ScratchFolder() {
        std::error_code ignored;
        // A forked child inherits this object with the maker's id, so its own id differs and the
        // folder outlives it.
        if (getpid() == _maker) fs::remove_all(_path, ignored);
    }

    static const fs::path& Path() {
        static const ScratchFolder folder;
        return folder._path;
    }

private:
    fs::path _path;
    pid_t _maker = getpid();
};

}  // namespace

const fs::path& DataFolder() {
    static const fs::path folder = ScratchFolder::Path() / "data";
    return folder;
}

void WriteContent(const std::string& name, const std::string& yaml) {
    const fs::path file = ScratchFolder::Path() / "content" / (name + ".yaml");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << yaml;
}

void InNewProcess(const std::function<void()>& body, int expectedSignal) {
    // Makes the folder before the fork. Otherwise each child would make its own, and a second one
    // would not find what the first had saved.
    DataFolder();
    // Text still buffered would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EXPECT_NO_THROW(body());
        std::fflush(nullptr);
        // _exit skips static destructors and does not flush, hence the line above. The exit code
        // carries the result, as failures recorded in the child stay in its own memory.
        _exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    }

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : 0, expectedSignal) << "the signal that ended the process";
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the process failed";
}

TestEngine::TestEngine(engine::EngineConfig config) {
    engine::SetConsoleLogLevel(engine::LogLevel::WARNING);
    // Subscribed before the engine is built, so that lines from its start are caught too.
    engine::OnLog().Subscribe(this, [this](engine::LogLevel level, std::string_view text) {
        const std::array lists{&_messages, &_warnings, &_errors};
        lists.at(static_cast<int>(level))->emplace_back(text);
    });

    if (config.name.empty()) config.name = "Test";
    if (config.dataFolder.empty()) config.dataFolder = DataFolder();
    config.extraContent.push_back(ScratchFolder::Path() / "content");
    // The build tree's content folder is a link to the source tree's, beside which the fixtures lie.
    config.extraContent.push_back(fs::canonical(engine::paths::Content()).parent_path() / "tests/fixtures");
    _engine = std::make_unique<engine::Engine>(std::move(config));
}

TestEngine::~TestEngine() {
    // Goes first, so that errors logged while the engine shuts down are still checked.
    _engine.reset();
    EXPECT_THAT(_errors, testing::IsEmpty()) << "errors were logged that the test did not expect";
}

void TestEngine::Step(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) _engine->Step(frameSeconds);
}

void TestEngine::Run(float seconds, float frameSeconds) {
    // Rounds to whole frames: 0.11 s at 60 frames per second is 6.6, so 7 are run.
    Step(engine::RoundToInt(seconds / frameSeconds), frameSeconds);
}

bool TestEngine::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
    // Checks before each step, so a condition that already holds runs no frame. The default 30 s
    // allow 1,800 frames, with a last check after them.
    for (int frames = engine::RoundToInt(maxSeconds / FRAME); !condition(); --frames) {
        if (frames == 0) return false;
        Step();
    }
    return true;
}

engine::SceneObject& TestEngine::Spawn(const std::string& yaml) {
    // A new name for each call, so no two spawns from this TestEngine share a template.
    const std::string name = fmt::format("spawned_{}", ++_spawnCount);
    WriteContent(name, yaml);
    return *engine::Instantiate(*engine::LoadTemplate(name));
}

testing::Matcher<engine::Vec3> Near(engine::Vec3 expected, float tolerance) {
    return testing::ResultOf(
        "distance from " + testing::PrintToString(expected),
        [expected](engine::Vec3 actual) { return glm::distance(actual, expected); }, testing::Le(tolerance));
}

}  // namespace test

void glm::PrintTo(const vec3& vector, std::ostream* stream) {
    *stream << '(' << vector.x << ", " << vector.y << ", " << vector.z << ')';
}
