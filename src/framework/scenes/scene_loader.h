#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "framework/startup/initialisation_proxy.h"

namespace engine {
class SceneBundle;
}

/// Loads one scene by name. Behind a proxy it is a start-up job that finishes when the scene has loaded.
class SceneLoader : public engine::Component, public InitialisationProxy::ITarget {
public:
    using Completion = std::function<void(bool success)>;

    /// Returns whether a load was started. An attempt that is still pending is reported as failed.
    bool AttemptLoadLevel(Completion onLoadComplete);
    /// Calls the pending completion, if there is one, and forgets it.
    void SafeCallOnLoadCompleteAction(bool success);
    bool isLoading() const { return levelLoader && !levelLoader->IsDone(); }
    float _pLoadingProgress() const { return levelLoader ? levelLoader->Progress() : 0; }

    // The scenes loaded through any loader, which leaves out the one that the game starts with.
    static void SetLoadedScene(const std::string& name) { _sLoadedSceneNames = {name}; }
    static void AddLoadedScene(const std::string& name);
    static bool IsSceneLoaded(std::string_view name);
    static bool IsSceneLoadedLast(std::string_view name) {
        return IsSceneLoaded(name) && _pLastLoadedSceneName() == name;
    }
    /// Empty when there is none.
    static std::string _pLastLoadedSceneName() { return _sLoadedSceneNames.empty() ? "" : _sLoadedSceneNames.back(); }

    InitialisationState _pInitialisationState() const override { return _initialisationState; }
    void _pInitialisationState(InitialisationState state) override { _initialisationState = state; }
    void OnStartInitialising() override;
    InitialisationState OnUpdateInitialising() override { return _initialisationState; }

    /// Where the level's bundle file may lie: with the game's content, which comes first, or in the data folder.
    std::string streamingFilePath() const;
    std::string persistantFilePath() const;
    static std::string GetPlatformFolder() { return "Android"; }

    std::string levelName;
    /// Loads from a bundle file, always asynchronously. With no such file, the attempt returns false and stays pending.
    bool assetbundle = false;
    bool forceLoadIfAlreadyLoaded = false;
    bool loadAdditively = false;
    bool loadAsync = true;

private:
    static constexpr int DELAY_FRAMES = 2;

    /// The settings as they were for one attempt.
    struct Request {
        std::string name;
        engine::LoadMode mode;
        int attempt;
        /// Null for one of the game's own scenes.
        std::shared_ptr<const engine::SceneBundle> bundle;
    };

    void OnCreate() override;
    static void Log(std::string_view message);
    static void LogLoadStart(const Request& request);
    Request CurrentRequest() const;
    bool AttemptLoadBundle();
    engine::Routine LoadSceneBundleAsync(Request request, std::string path);
    void LoadLevel();
    void LoadLevelBlocking(const Request& request);
    engine::Routine LoadLevelAsync(Request request);
    engine::Routine LoadAndRecord(Request request);
    void OnPostSceneLoad(const Request& request);
    void OnLoadFailed(const Request& request, const std::string& mistake);

    static inline std::vector<std::string> _sLoadedSceneNames;

    /// Assets stay loaded for the run, so all this adds is a moment's rest after an asynchronous load.
    bool _isClearResourcesOnLoadComplete = false;
    bool _dontDestroyOnLoad = true;

    std::optional<engine::SceneLoad> levelLoader;
    engine::RoutineHandle _loadUnderWay;
    int _attempt = 0;
    InitialisationState _initialisationState = InitialisationState::WAITING_TO_START;
    Completion _onLoadCompleteAction;

    BOOST_DESCRIBE_CLASS(SceneLoader, (engine::Component),
                         (levelName, assetbundle, forceLoadIfAlreadyLoaded, loadAdditively, loadAsync), (),
                         (_isClearResourcesOnLoadComplete, _dontDestroyOnLoad))
};
