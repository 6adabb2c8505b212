/*
 * Sends scene changes through one shared SceneLoader, which is created at the first change. Each
 * request overwrites the loader's settings, wraps the caller's callback in a closing step and
 * starts an attempt. If the caller wants to wait for start-up jobs that are still running, the
 * closing step is parked in a static slot. Either the facade's finished event or the next load
 * request empties that slot and runs it.
 */
#include "framework/scenes/default_scene_loader.h"

#include <algorithm>

#include "framework/scenes/scene_loader.h"
#include "framework/startup/initialisation_facade.h"
#include "ui/framework/screen_flow_init.h"

namespace {

constexpr std::string_view LOG_TAG = "[DefaultSceneLoader]";

// With no facade there is nothing to wait for, so this is false and a waiting load ends at once.
bool AreStartUpJobsRunning() {
    return InitialisationFacade::_pExists() && !InitialisationFacade::_pInstance()->_pHasFinished();
}

}  // namespace

bool DefaultSceneLoader::LoadLevel(const std::string& sceneName, bool isAsync, bool isAdditive, bool isReload,
                                   Callback onComplete, bool isWaitForSceneInit, bool isIgnoreScreenFlowInit) {
    if (sceneName.empty()) {
        engine::LogError("{} LoadLevel() - sceneName is null or empty", LOG_TAG);
        return false;
    }
    if (!IsInBuildSettings(sceneName)) {
        engine::LogError("{} LoadLevel() - Scene \"{}\" is not in build settings", LOG_TAG, sceneName);
        return false;
    }

    // Refused names have returned by now, so a bad request neither disturbs a load under way nor
    // has its callback run.
    SceneLoader& loader = CheckCreateInstance();
    // The superseded load finishes first, also one that waits for its scene's jobs, or it would release the hold that
    // this one takes.
    loader.SafeCallOnLoadCompleteAction(false);
    FinishLoadAwaitingSceneInit();
    // The loader keeps its fields between calls, so all five are written each time; a leftover
    // isReload, say, would force a load that nobody asked for.
    loader.levelName = sceneName;
    loader.assetbundle = false;
    loader.forceLoadIfAlreadyLoaded = isReload;
    loader.loadAdditively = isAdditive;
    loader.loadAsync = isAsync;

    if (isIgnoreScreenFlowInit) ScreenFlowInit::DisableAll(loader);
    // Start screens are enabled again before the caller's callback runs, so the callback already
    // finds them in their normal state.
    const auto finish = [isIgnoreScreenFlowInit, onComplete = std::move(onComplete)] {
        if (isIgnoreScreenFlowInit) ScreenFlowInit::ReenableAll(_instance);
        if (onComplete) onComplete();
    };
    // A false result does not mean that the callback was dropped: for a scene that is already
    // loaded, the attempt runs it and then returns false. A failed load ends here too, without
    // waiting for jobs.
    return loader.AttemptLoadLevel([finish, isWaitForSceneInit](bool isSuccess) {
        if (!isWaitForSceneInit || !isSuccess || !AreStartUpJobsRunning()) return finish();
        _finishAwaitingSceneInit = finish;
        // The loader instance serves as the subscriber, which is the key that
        // FinishLoadAwaitingSceneInit() uses to unsubscribe.
        InitialisationFacade::_pInstance()->_pOnFinished.Subscribe(&*_instance, FinishLoadAwaitingSceneInit);
    });
}

void DefaultSceneLoader::FinishLoadAwaitingSceneInit() {
    if (InitialisationFacade::_pExists())
        InitialisationFacade::_pInstance()->_pOnFinished.UnsubscribeAll(_instance.Get());
    // The slot is emptied before the call, because the callback may itself start a load, which
    // comes back here and would otherwise run the same callback again.
    if (const Callback finish = std::exchange(_finishAwaitingSceneInit, nullptr)) finish();
}

// This is no forced reload: if "Empty" is already loaded, the result is false, yet onComplete
// still runs.
bool DefaultSceneLoader::ClearScene(bool isAsync, Callback onComplete) {
    return LoadLevel("Empty", isAsync, false, false, std::move(onComplete));
}

// Reloads in single mode, so after scenes A and then B were loaded additively, only B is left on
// record. Before any scene has been loaded through a loader, the name is empty, so the call is
// refused and onComplete does not run.
bool DefaultSceneLoader::ReloadLevel(Callback onComplete, bool isWaitForSceneInit, bool isIgnoreScreenFlowInit) {
    return LoadLevel(SceneLoader::_pLastLoadedSceneName(), true, false, true, std::move(onComplete), isWaitForSceneInit,
                     isIgnoreScreenFlowInit);
}

// The names are fetched once and kept. The binary search relies on SceneNames() returning them in
// ascending order.
bool DefaultSceneLoader::IsInBuildSettings(std::string_view sceneName) {
    static const std::vector<std::string> _scenesInBuildSettings = engine::SceneNames();
    return std::ranges::binary_search(_scenesInBuildSettings, sceneName);
}

SceneLoader& DefaultSceneLoader::CheckCreateInstance() {
    if (!_instance) _instance = engine::SceneObject::Create("DefaultSceneLoader").AddComponent<SceneLoader>();
    return *_instance;
}
