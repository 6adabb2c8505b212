/*
 * Turns the loader's public settings into numbered requests and carries them through to a
 * completion call. A new attempt first fails the pending one, then takes the next number and
 * copies the settings, so later changes to the fields do not reach a request already made.
 * Blocking loads run on the spot if nothing is loading; others go through routines that wait their
 * turn. A load that has begun is recorded when it succeeds, even if superseded, but it reports its
 * result only while its number is the latest.
 */
#include "framework/scenes/scene_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene_bundle.h"

namespace {

constexpr bool DO_DEBUG = false;
constexpr float REST_AFTER_CLEARING_SECONDS = 0.1f;

}  // namespace

ENGINE_REGISTER(SceneLoader);

void SceneLoader::OnCreate() {
    if (_dontDestroyOnLoad) Owner().KeepAcrossLoads();
}

void SceneLoader::Log(std::string_view message) {
    if (DO_DEBUG) engine::LogMessage(message);
}

void SceneLoader::LogLoadStart(const Request& request) {
    Log((request.mode == engine::LoadMode::ADDITIVE ? "Loading scene additively: " : "Loading scene now: ") +
        request.name);
}

void SceneLoader::OnStartInitialising() {
    _initialisationState = InitialisationState::INITIALISING;
    // The job counts as finished after a failure too, so a scene that cannot be loaded does not
    // hold up start-up. The direct call covers attempts that return false: a missing bundle leaves
    // the completion pending, while for a scene already loaded the second call changes nothing.
    const auto finish = [this](bool) { _initialisationState = InitialisationState::FINISHED; };
    if (!AttemptLoadLevel(finish)) finish(false);
}

bool SceneLoader::AttemptLoadLevel(Completion onLoadComplete) {
    Log("Attempting to load level [" + levelName + "]");
    SafeCallOnLoadCompleteAction(false);
    // Outdates requests still waiting in routines: if request 1 is sitting out its frames when
    // attempt 2 begins, it finds 1 != 2 and never starts loading.
    ++_attempt;
    _onLoadCompleteAction = std::move(onLoadComplete);

    // Reported as a success although the result is false, since the result only tells whether a
    // load was started.
    if (IsSceneLoaded(levelName) && !forceLoadIfAlreadyLoaded) {
        Log("Level loading not required.");
        SafeCallOnLoadCompleteAction(true);
        return false;
    }
    if (assetbundle) return AttemptLoadBundle();
    Log("Loading level.");
    LoadLevel();
    return true;
}

SceneLoader::Request SceneLoader::CurrentRequest() const {
    return {levelName, loadAdditively ? engine::LoadMode::ADDITIVE : engine::LoadMode::SINGLE, _attempt};
}

void SceneLoader::LoadLevel() {
    const Request request = CurrentRequest();
    // A load under way cannot be called off, so even a blocking one has to queue behind it.
    if (loadAsync || _loadUnderWay) {
        StartRoutine(LoadLevelAsync(request));
    } else {
        LoadLevelBlocking(request);
    }
}

void SceneLoader::LoadLevelBlocking(const Request& request) {
    LogLoadStart(request);
    if (std::string mistake; !engine::LoadScene(request.name, request.mode, &mistake)) {
        return OnLoadFailed(request, mistake);
    }
    if (_isClearResourcesOnLoadComplete) Log("Unloading unused assets");
    OnPostSceneLoad(request);
}

// Takes the request by value, as the routine lives on after its caller has returned.
engine::Routine SceneLoader::LoadLevelAsync(Request request) {
    for (int frame = 0; frame < DELAY_FRAMES; ++frame) co_await engine::EndOfFrame();
    co_await _loadUnderWay;
    // The number is checked after both waits, since a newer attempt may have come in during
    // either. The handle is set here so that later requests queue behind this load.
    if (request.attempt == _attempt) _loadUnderWay = StartRoutine(LoadAndRecord(request));
}

engine::Routine SceneLoader::LoadAndRecord(Request request) {
    LogLoadStart(request);
    levelLoader = request.bundle ? request.bundle->LoadAsync(request.name, request.mode)
                                 : engine::LoadSceneAsync(request.name, request.mode);
    co_await *levelLoader;
    if (_isClearResourcesOnLoadComplete) {
        Log("Unloading unused assets");
        co_await engine::Seconds(REST_AFTER_CLEARING_SECONDS);
    }

    // Both members are cleared before the completion can run. A completion therefore sees
    // isLoading() as false, and a blocking load that it starts runs at once instead of queueing
    // behind a load that is over.
    const engine::SceneLoad load = *std::exchange(levelLoader, std::nullopt);
    _loadUnderWay = {};
    load.HasSucceeded() ? OnPostSceneLoad(request) : OnLoadFailed(request, load.Mistake());
}

/// A bundle may be only one level's, but a scene of the game's own that cannot be built is a damaged install, and
/// waiting for it would leave the player before a loading screen for ever.
void SceneLoader::OnLoadFailed(const Request& request, const std::string& mistake) {
    if (!request.bundle) engine::QuitForFailure(engine::DamagedContentReason(mistake));
    if (request.attempt == _attempt) SafeCallOnLoadCompleteAction(false);
}

void SceneLoader::OnPostSceneLoad(const Request& request) {
    // Recorded even for a superseded request, because the scene has in fact been loaded and
    // IsSceneLoaded() must say so.
    request.mode == engine::LoadMode::ADDITIVE ? AddLoadedScene(request.name) : SetLoadedScene(request.name);
    Log("Scene loading complete. Current level name [" + engine::ActiveSceneName() + "]");
    if (request.attempt == _attempt) SafeCallOnLoadCompleteAction(true);
}

void SceneLoader::SafeCallOnLoadCompleteAction(bool success) {
    // Forgotten before it is called, so that a completion which starts a new attempt is not called
    // twice and does not have its successor wiped.
    if (const Completion action = std::exchange(_onLoadCompleteAction, nullptr)) action(success);
}

void SceneLoader::AddLoadedScene(const std::string& name) {
    // Removing the name first keeps it unique and moves it to the back, where the last loaded
    // scene is read: adding A to [A, B, C] gives [B, C, A].
    std::erase(_sLoadedSceneNames, name);
    _sLoadedSceneNames.push_back(name);
}

bool SceneLoader::IsSceneLoaded(std::string_view name) {
    return std::ranges::find(_sLoadedSceneNames, name) != _sLoadedSceneNames.end();
}
