#include "engine/engine.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "engine/animation/animated.h"
#include "engine/assets/library.h"
#include "engine/camera/camera_brain.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/layout/stack_layout.h"
#include "engine/core/frame_clock.h"
#include "engine/core/time.h"
#include "engine/gui/gui_pass.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/render/culling_group.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"
#include "engine/system/paths.h"
#include "engine/system/preference_store.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

using detail::Scheduler;
using detail::World;

bool isQuitting = false;
std::string failureReason;
SaveState savesAtQuit;

}  // namespace

Engine::Engine(EngineConfig config) : _config(std::move(config)) {
    HandleSignals();
    random::Seed(_config.seed);
    paths::Configure(_config.dataFolder.empty() ? paths::UserData(_config.name) : _config.dataFolder,
                     _config.extraContent);
    _preferences = std::make_unique<PreferenceStore>(paths::Data());

    for (const auto& hook : _config.loadHooks) Guarded(nullptr, hook);
    try {
        if (std::string mistake;
            !_config.firstScene.empty() && !LoadScene(_config.firstScene, LoadMode::SINGLE, &mistake)) {
            throw std::runtime_error(DamagedContentReason(mistake));
        }
    } catch (const LoadStopped&) {
        // Asked to quit, which whoever steps the engine does next.
    }
}

Engine::~Engine() {
    Quit();
}

void Engine::Step(float realSeconds) {
    if (isQuitting) return;
    if (IsSuspended()) return time::detail::PassRealTime(realSeconds);
    time::detail::BeginFrame(realSeconds);
    try {
        RunFrame();
    } catch (const LoadStopped&) {
        // The rest of a frame that a quit cut short.
    }
    _preferences->RetryWhileFailing(time::UnscaledDelta());
    ReportSuspension();
}

void Engine::RunFrame() {
    World& world = World::Get();
    Scheduler& scheduler = Scheduler::Get();

    input::BeginFrame();
    FitScreenCanvases();
    EventSystem::ProcessFrame();

    RunPhysicsSteps();
    world.RunStarts();
    world.RunFrame();
    scheduler.RunFrame();
    navigation::Step(time::Delta());
    tween::Advance(time::Delta());
    Animated::AdvanceAll(time::Delta());

    world.RunLateFrame();
    CameraBrain::AdvanceAll();

    CullingGroup::LookAll();
    gui::RunPass();
    StackLayout::ArrangeChanged();
    if (_draw) Guarded(nullptr, _draw);
    scheduler.RunEndOfFrame();
    world.DestroyDoomed();
    scheduler.Sweep();
    world.FreeDestroyed();
}

void Engine::RunPhysicsSteps() {
    while (time::detail::NextPhysicsStep()) {
        World::Get().RunPhysicsStep();
        physics::Step(time::PHYSICS_STEP);
    }
}

void Engine::SetFocus(bool hasFocus) {
    _wantsFocus = hasFocus;
    ReportSuspension();
}

void Engine::SetPaused(bool isPaused) {
    _wantsPause = isPaused;
    ReportSuspension();
}

void Engine::ReportSuspension() {
    if (time::FrameCount() == 0) return;
    if (std::exchange(_hasFocus, _wantsFocus) != _wantsFocus) World::Get().ReportFocus(_hasFocus);
    if (std::exchange(_isPaused, _wantsPause) != _wantsPause) World::Get().ReportPause(_isPaused);
}

void Engine::Quit() {
    if (std::exchange(isQuitting, true)) return;
    detail::MarkQuitBegun();
    World::Get().ReportQuit();
    SaveBeforeTheEnd();
    World::Get().DestroyEverything();
    Scheduler::Get().StopEverything();
    World::Get().FreeDestroyed();
    detail::Library::Get().Clear();
    // What a component wrote as it was destroyed.
    _preferences->Flush();
    savesAtQuit = _preferences->State();
}

/// Saved while every component, the game's log among them, is still there, so that a player with no terminal finds
/// the end's outcome in the log.
void Engine::SaveBeforeTheEnd() {
    _preferences->Flush();
    const SaveState& saves = _preferences->State();
    if (!saves.failure) return;
    LogMessage("[Engine] The game ends {}: {}.",
               saves.isProgressSaved ? std::string("with its progress saved, but its last good copy behind")
                                     : "without saving what was handed to the store since " + saves.savedAt.ToString(),
               saves.failure->Describe());
}

namespace {

/// What a signal did when the game started, looked up before the game first changes it.
const struct sigaction& ActionAtStart(int signal) {
    static std::array<std::optional<struct sigaction>, NSIG> atStart;
    std::optional<struct sigaction>& action = atStart.at(signal);
    if (!action) sigaction(signal, nullptr, &action.emplace());
    return *action;
}

/// A signal that was ignored when the game started stays ignored: it was started with nohup, say, or as a background
/// job of a script, which ignores SIGINT.
void Catch(int signal, void (*handler)(int)) {
    if (ActionAtStart(signal).sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

const char* StreamName(int stream) {
    switch (stream) {
        case STDIN_FILENO: return "standard input";
        case STDOUT_FILENO: return "standard output";
        default: return "standard error";
    }
}

/// Said on standard error, or on standard output when that is the one that could not be filled.
void SayStreamUnfilled(int stream, int nullError, int standInError) {
    const std::string said = fmt::format(
        "{}: {} is closed, and nothing can take its place: /dev/null cannot be opened ({}), nor can the root folder "
        "({})\n",
        program_invocation_short_name, StreamName(stream),
        std::error_code(nullError, std::generic_category()).message(),
        std::error_code(standInError, std::generic_category()).message());
    if (write(STDERR_FILENO, said.data(), said.size()) < 0 && write(STDOUT_FILENO, said.data(), said.size()) < 0) {
        return;  // Nowhere is left to say it.
    }
}

}  // namespace

bool OpenClosedStandardStreams() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number, which is this one, since those below it are open by now.
        int opened = open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        const int nullError = errno;
        // A bare chroot has no /dev. A descriptor of the root folder that names it only then holds the number: a read
        // or a write on it fails as on the closed stream, so what is printed is dropped, as for a terminal that is
        // gone. Children inherit it as they would the stream.
        if (opened < 0) opened = open("/", O_PATH);
        if (opened == stream) continue;
        const int standInError = errno;
        if (opened >= 0) close(opened);
        SayStreamUnfilled(stream, nullError, standInError);
        return false;
    }
    return true;
}

void HandleSignals() {
    for (const int signal : QUIT_SIGNALS) Catch(signal, [](int) { RequestQuit(); });
    // Caught rather than ignored, so that a program the game starts, which inherits what is ignored, gets the usual
    // behaviour back. Then a write to a terminal or pipe that is gone, or one past the file-size limit, fails as a
    // write to a full disk does, and the game goes on.
    for (const int signal : {SIGPIPE, SIGXFSZ}) Catch(signal, [](int) {});
}

void StopHandlingQuitSignals() {
    for (const int signal : QUIT_SIGNALS) sigaction(signal, &ActionAtStart(signal), nullptr);
}

void QuitForFailure(std::string reason) {
    if (failureReason.empty() && !IsQuitRequested()) failureReason = std::move(reason);
    RequestQuit();
}

const std::string& FailureReason() {
    return failureReason;
}

const SaveState& SavesAtQuit() {
    return savesAtQuit;
}

void RunImmediateGuiCallbacks() {
    World::Get().RunImmediateGui();
}

}  // namespace engine
