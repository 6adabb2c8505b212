#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"

namespace test {

/// This test's own data folder, removed when the test ends.
const std::filesystem::path& DataFolder();

/// Writes a content file that only this test sees, e.g. `WriteContent("scenes/Yard", "objects: [...]")`.
void WriteContent(const std::string& name, const std::string& yaml);

/// Runs `body` in a new process on the same data folder, and fails the test if it fails. Two calls, each making a
/// TestEngine, are a restart; the test's own process must not have started one. `body` may end itself with
/// `expectedSignal`.
void InNewProcess(const std::function<void()>& body, int expectedSignal = 0);

/// The real engine, headless, on this test's data folder, seeing WriteContent's files and tests/fixtures before the
/// game's content. An error line that the test does not take fails it.
class TestEngine : public engine::Object {
public:
    static constexpr float FRAME = 1.0f / 60;

    /// Pass `GameConfig()` to run the game's load hooks and its first scene.
    explicit TestEngine(engine::EngineConfig config = {});
    ~TestEngine() override;

    engine::Engine* operator->() { return _engine.get(); }
    engine::Engine& operator*() { return *_engine; }

    void Step(int frames = 1, float frameSeconds = FRAME);
    void Run(float seconds, float frameSeconds = FRAME);
    /// Steps until the condition holds; false if it still does not after `maxSeconds`.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 30);

    /// Instantiates a template written in place.
    engine::SceneObject& Spawn(const std::string& yaml);

    /// The lines logged since they were last taken.
    std::vector<std::string> TakeErrors() { return std::exchange(_errors, {}); }
    std::vector<std::string> TakeWarnings() { return std::exchange(_warnings, {}); }
    std::vector<std::string> TakeMessages() { return std::exchange(_messages, {}); }

private:
    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
    std::vector<std::string> _messages;
    std::unique_ptr<engine::Engine> _engine;
    int _spawnCount = 0;
};

/// Matches a vector within `tolerance` of `expected`.
testing::Matcher<engine::Vec3> Near(engine::Vec3 expected, float tolerance = 1e-3f);

}  // namespace test

namespace glm {
void PrintTo(const vec3& vector, std::ostream* stream);
}
