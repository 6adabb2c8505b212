#pragma once

#include <typeindex>
#include <unordered_map>

#include "framework/job_counter.h"
#include "framework/pools/item_pool.h"
#include "framework/singleton.h"
#include "ui/framework/screen_base.h"
#include "ui/framework/screen_flow.h"

namespace engine {
class Camera;
}

/// The one screen manager, reached through Facades<ScreenFacade>::Instance(). It knows every screen, shows full
/// screens in the main flow and each popup in a pooled flow of its own, and gives the back key to the topmost.
class ScreenFacade : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr bool DO_DEBUG = true;

    static inline engine::Event<ScreenBase&> _pOnRegisterScreen;
    static inline engine::Event<> _pOnCurrentScreenChanged;
    static inline engine::Event<> _pOnCurrentLocationChanged;

    engine::Ref<engine::Camera> _pMainUICamera() const { return _uiCamera; }
    /// The topmost screen that is not a layer.
    engine::Ref<ScreenBase> _pCurrentScreen() const { return _currentScreen; }
    /// The names of the screens that the flows show, back to front and joined by '.'. None before the first.
    const std::optional<std::string>& _pCurrentLocation() const { return _currentLocation; }
    const std::optional<std::string>& _pPreviousLocation() const { return _previousLocation; }
    engine::Ref<ScreenFlow> _pMainScreenFlow() const { return _mainScreenFlow; }
    bool _pMoreThanOneFlowActive() const { return _activeScreenFlows.size() > 1; }
    bool _pIsAnyScreenTweening() const;

    // On the main flow.
    void ShowScreen(std::string_view screenName, bool doClearHistory, bool doAddCurrentScreenToHistory,
                    Action onComplete = {});
    void ShowScreen(engine::Ref<ScreenBase> screen, bool doClearHistory, bool doAddCurrentScreenToHistory,
                    Action onComplete = {});
    void ShowPreviousScreen(Action onComplete = {});
    void ShowNoScreen(bool doClearHistory, bool doAddCurrentScreenToHistory, Action onComplete = {});
    /// Shows a hidden screen in a flow of its own, until its EndFlow. When that fails neither callback runs.
    void ShowPopupOverlay(engine::Ref<ScreenBase> screen, Action onShowComplete = {}, Action onFlowEnd = {});

    void RegisterScreen(ScreenBase& screen);
    /// Between these, registrations are batched: the screens are ordered and told once, at the end.
    void BeginRegisteringScreens() { BeginScreenRegistrationJob(); }
    void EndRegisteringScreens() { EndScreenRegistrationJob(); }
    void BeginScreenRegistrationJob() { _screenRegistrationJobs.BeginJob(); }
    void EndScreenRegistrationJob() { _screenRegistrationJobs.EndJob(); }
    /// Makes and registers a hidden screen. Its creation callback waits for its first show.
    engine::Ref<ScreenBase> LoadScreenPrefab(const ScreenBase& screenPrefab);
    void CheckRefreshScreenOrder();
    /// Makes sibling order follow depth.
    static void RefreshScreenOrder(const ScreenBase::ScreenList& screens);

    /// None when every flow is in use.
    engine::Ref<ScreenFlow> CreateScreenFlow(Action onFlowEnd);
    void DestroyScreenFlow(engine::Ref<ScreenFlow> flow);
    void InitScreenFlows();

    engine::Ref<ScreenBase> FindScreen(std::string_view screenName) const;
    /// The first screen registered with exactly that type.
    template <class T>
    engine::Ref<T> GetScreenInstance() const {
        const auto found = _screenSingletons.find(typeid(T));
        return found == _screenSingletons.end() ? nullptr : found->second.template As<T>();
    }
    /// These three go through the flows' screens and their layers, back to front.
    engine::Ref<ScreenBase> FindActiveScreen(const ScreenBase::Predicate& pred) const;
    template <class T>
    engine::Ref<T> FindActiveScreenOfType() const {
        const auto isT = [](ScreenBase& screen) { return dynamic_cast<T*>(&screen) != nullptr; };
        return FindActiveScreen(isT).template As<T>();
    }
    void ForEachActiveScreen(const ScreenBase::ScreenAction& action) const;
    bool IsScreenOnTop(const ScreenBase& screen) const;

    /// False without a canvas or a UI camera.
    bool ScreenToCanvasWorldPoint(engine::Vec2 screenPoint, engine::Vec3& worldPoint) const;
    bool ScreenToCanvasWorldPoint(engine::Vec2 screenPoint, engine::Ref<engine::Canvas> screenCanvas,
                                  engine::Vec3& worldPoint) const;

    /// Draws the active flows in the immediate GUI.
    void DebugRender() const;
    static void Log(std::string_view /*message*/, const engine::Object* /*o*/ = nullptr) {}

private:
    void OnCreate() override;
    void OnStart() override;

    static bool _sCompareScreenFlowDepth(const engine::Ref<ScreenFlow>& a, const engine::Ref<ScreenFlow>& b);
    bool HasMainFlow(std::string_view operation) const;
    engine::Transform& ParentFor(const ScreenBase& screenPrefab) const;
    void OnEndScreenRegistrationJobs();
    void OnScreenChanged(ScreenFlow& screenFlow);
    void RefreshActiveScreenOrder();
    void RefreshCurrentScreen();
    void RefreshCurrentLocation();
    void OnCurrentScreenChanged() { _pOnCurrentScreenChanged.Raise(); }
    void OnCurrentLocationChanged() { _pOnCurrentLocationChanged.Raise(); }
    void OnDeviceBackButtonPressed(bool& isHandled);

    static inline ScreenBase::ScreenList _sSortedScreens;

    ScreenBase::ScreenList _screens;
    std::unordered_map<std::type_index, engine::Ref<ScreenBase>> _screenSingletons;
    engine::Ref<engine::Canvas> _mainCanvas;
    engine::Ref<engine::Camera> _uiCamera;
    engine::Ref<engine::Canvas> _secondaryCanvas;
    VeltoEngine::JobCounter _screenRegistrationJobs{[this] { OnEndScreenRegistrationJobs(); }};
    /// The main flow included.
    int _screenFlowCountMax = 4;
    std::vector<std::unique_ptr<ScreenFlow>> _ownedScreenFlows;
    std::optional<VeltoEngine::ObjectPool<ScreenFlow*>> _screenFlowPool;
    engine::Ref<ScreenFlow> _mainScreenFlow;
    /// By depth, with those that show nothing last.
    std::vector<engine::Ref<ScreenFlow>> _activeScreenFlows;
    engine::Ref<ScreenBase> _currentScreen;
    std::string _currentLocationBuilder;
    std::optional<std::string> _currentLocation;
    std::optional<std::string> _previousLocation;

    BOOST_DESCRIBE_CLASS(ScreenFacade, (engine::Component), (), (),
                         (_mainCanvas, _uiCamera, _secondaryCanvas, _screenFlowCountMax))
};
