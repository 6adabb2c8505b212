#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "framework/startup/initialisation_proxy.h"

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

    std::string levelName;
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
    };

    void OnCreate() override;
    void LoadLevel();
    void LoadLevelBlocking(const Request& request);
    engine::Routine LoadLevelAsync(Request request);
    engine::Routine LoadAndRecord(Request request);
    void OnPostSceneLoad(const Request& request);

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
                         (levelName, forceLoadIfAlreadyLoaded, loadAdditively, loadAsync), (),
                         (_isClearResourcesOnLoadComplete, _dontDestroyOnLoad))
};
