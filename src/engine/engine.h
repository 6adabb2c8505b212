#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/quit.h"
#include "engine/system/save_fault.h"

namespace engine {

class PreferenceStore;

/// All that the engine is given from outside, apart from time and input.
struct EngineConfig {
    /// Titles the window and names the data folder.
    std::string name;
    /// Empty for the user's own.
    std::filesystem::path dataFolder;
    /// Searched before the game's content.
    std::vector<std::filesystem::path> extraContent;
    std::uint64_t seed = 0;
    /// Run in this order, before the first scene.
    std::vector<std::function<void()>> loadHooks;
    /// Empty for none.
    std::string firstScene;
};

/// Starts the engine, runs its frames and shuts it down. It needs no window. A process has one in its life, and
/// everything runs on the thread that made it.
class Engine {
public:
    /// Throws std::runtime_error, with a text for the player, when the game cannot start.
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& Config() const { return _config; }

    /// Runs one frame that took `realSeconds`. While suspended, only real time passes.
    void Step(float realSeconds);
    /// What draws a frame, between the cameras and the end-of-frame routines. Nothing does by default.
    void SetDrawer(std::function<void()> draw) { _draw = std::move(draw); }

    /// Both tell every component. Before the first frame they take effect after it.
    void SetFocus(bool hasFocus);
    void SetPaused(bool isPaused);
    bool IsSuspended() const { return _isPaused || !_hasFocus; }

    /// Tells every component, saves, destroys everything and saves what that changed. The destructor does it if nobody
    /// has. SavesAtQuit says how the saves stood at the end.
    void Quit();

private:
    void RunFrame();
    void RunPhysicsSteps();
    void ReportSuspension();
    void SaveBeforeTheEnd();

    EngineConfig _config;
    std::unique_ptr<PreferenceStore> _preferences;
    std::function<void()> _draw;
    bool _hasFocus = true;
    bool _isPaused = false;
    bool _wantsFocus = true;
    bool _wantsPause = false;
};

/// The signals that ask to quit: SIGTERM, SIGINT, and SIGHUP when the terminal that started the game closes.
inline constexpr int QUIT_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

/// Opens /dev/null on each of the standard streams that the program was started without, as some launchers and
/// service managers start programs (`2>&-`). Otherwise the next file or connection that it opened would take that
/// number, and what it prints would go into that: into the display's connection, say, which then waits for ever.
/// Where there is no /dev/null, as in a bare chroot, a descriptor that only names the root folder holds the number,
/// and the stream stays as closed as it was started. Each program calls it before anything else; it returns false,
/// having said why on a stream that is open, if a stream could be filled by neither.
bool OpenClosedStandardStreams();

/// Has the quit signals ask to quit, and a write to a terminal or pipe that is gone, or past the file-size limit, fail
/// instead of ending the game. A signal that was ignored when the game started is left ignored. The engine does it as
/// it starts, and the display does it sooner, since it may print, and its sound may write, before.
void HandleSignals();
/// Gives the quit signals back what they did when the game started, once nothing is left that could quit.
void StopHandlingQuitSignals();
/// Asks to quit because the game cannot go on, such as when its content is damaged, with a text for the player,
/// whom whoever steps the engine tells it. The first reason stands, and none once a quit was asked without one: the
/// run then ends as asked, whatever the quit cut short on the way, such as a load.
void QuitForFailure(std::string reason);

/// The reason given to QuitForFailure; empty when the run has not failed.
const std::string& FailureReason();
/// How the saves stood once the engine had quit: whether the last save went through, and if not, why and what it
/// lost. The game words it for the player. It outlives the engine.
const SaveState& SavesAtQuit();

/// Calls OnImmediateGui on the components that have it. For the immediate GUI, inside its pass.
void RunImmediateGuiCallbacks();

}  // namespace engine
