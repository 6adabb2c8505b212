#pragma once

#include <functional>
#include <string>

#include "engine/core/ref.h"

class SceneLoader;

/// How the game changes scenes.
class DefaultSceneLoader {
public:
    using Callback = std::function<void()>;

    /// Returns whether a load was started. Unless the name is refused, `onComplete` always runs: also for a scene that
    /// is already loaded, and for a load that a newer one supersedes.
    /// - `isReload` loads even a scene that is already loaded.
    /// - `isWaitForSceneInit` holds `onComplete` back until the new scene's start-up jobs have finished.
    /// - `isIgnoreScreenFlowInit` keeps the new scene's start screens from showing.
    static bool LoadLevel(const std::string& sceneName, bool isAsync = true, bool isAdditive = false,
                          bool isReload = false, Callback onComplete = {}, bool isWaitForSceneInit = false,
                          bool isIgnoreScreenFlowInit = false);
    static bool ClearScene(bool isAsync, Callback onComplete = {});
    static bool ReloadLevel(Callback onComplete = {}, bool isWaitForSceneInit = false,
                            bool isIgnoreScreenFlowInit = false);
    static bool IsInBuildSettings(std::string_view sceneName);

private:
    static SceneLoader& CheckCreateInstance();
    static void FinishLoadAwaitingSceneInit();

    static inline engine::Ref<SceneLoader> _instance;
    /// The end of a load that has loaded its scene and waits for that scene's start-up jobs.
    static inline Callback _finishAwaitingSceneInit;
};
