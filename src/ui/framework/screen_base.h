#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/core/event.h"
#include "engine/math/color.h"
#include "ui/framework/screen_tweener.h"

class ScreenFacade;
class ScreenFlow;
namespace VeltoEngine {
class JobCounter;
}

/// Base of every screen, popup and HUD layer: one object with its own canvas, shown and exited by a ScreenFlow.
/// Concrete screens derive from ScreenBaseOf. Callbacks run inside the call that causes them, and may be empty.
class ScreenBase : public engine::Component {
public:
    using Action = std::function<void()>;
    using ScreenAction = std::function<void(ScreenBase&)>;
    /// Gets the screen, and what to call when it is done with it.
    using AsyncScreenAction = std::function<void(ScreenBase&, Action)>;
    using Predicate = std::function<bool(ScreenBase&)>;
    using ScreenList = std::vector<engine::Ref<ScreenBase>>;

    enum class ScreenTweenType { Idle, TweenIn, TweenOut };
    BOOST_DESCRIBE_NESTED_ENUM(ScreenTweenType, Idle, TweenIn, TweenOut)

    static inline engine::Event<ScreenBase&> _pOnScreenDepthChanged;
    engine::Event<> _pOnShowScreen;
    engine::Event<> _pOnShowComplete;
    engine::Event<> _pOnExitScreen;
    engine::Event<> _pOnExitComplete;
    /// Tells whether the content has changed too.
    engine::Event<bool> _pOnLayoutChanged;

    bool _pIsShowing() const { return _isShowing; }
    bool _pIsManualShow() const { return _isManualShow; }
    ScreenTweenType _pCurrentTweenType() const { return _tweenType; }
    bool _pIsTweening() const { return _tweenType != ScreenTweenType::Idle; }
    engine::Ref<engine::Canvas> _pCanvas() const { return _canvas; }
    /// That of the canvas group on the screen's object; always 1 without one.
    float _pAlpha() const { return _panel ? _panel->Alpha() : 1; }
    void _pAlpha(float alpha);
    /// The canvas's sorting order, by which screens and flows are ordered too.
    int _pDepth() const { return _screenDepth; }
    void _pDepth(int depth);
    const std::string& _pScreenName() const { return Name(); }
    /// A layer never counts as the current screen.
    bool _pIsLayer() const { return _isLayer; }
    /// None while hidden.
    engine::Ref<ScreenFlow> _pScreenFlow() const { return _screenFlow; }
    /// Null before the first AddLayer.
    const ScreenList* _pLayers() const { return _layers ? &*_layers : nullptr; }
    bool _pIsUseSecondaryRootCanvas() const { return _isUseSecondaryRootCanvas; }
    bool _pUseSafeArea() const { return static_cast<bool>(_screenSafeRect); }
    engine::Ref<engine::UiRect> _pScreenSafeRect() const { return _screenSafeRect; }
    bool IsReadyToExitTransition() const { return _isReadyToExitTransition; }

    // Moving on, in the flow that last showed this screen.
    void Navigate(engine::Ref<ScreenBase> nextScreen, bool doClearHistory, bool doAddCurrentScreenToHistory,
                  Action onComplete = {});
    void NavigateBack(Action onComplete = {});
    /// Safe to call late: once the flow has gone back to the pool, only the callback runs.
    void EndFlow(Action onComplete = {});
    void ShowPopupOverlay(engine::Ref<ScreenBase> popupOverlay, Action onShowComplete = {},
                          Action onPopupOverlayEnd = {});

    // Layers are other screens that show and exit together with this one.
    void AddLayer(engine::Ref<ScreenBase> layer);
    void RemoveLayer(engine::Ref<ScreenBase> layer);
    void RemoveAllLayers();
    void SetLayers(ScreenList layers);
    /// `layerMatch` is not applied to the screen itself.
    void ForEachLayer(bool includeSelf, const ScreenAction& action, const Predicate& layerMatch = {});
    /// Returns the counter of the actions still running, or null when `onComplete` has already run.
    std::shared_ptr<VeltoEngine::JobCounter> ForEachLayerAsync(bool includeSelf, const AsyncScreenAction& asyncAction,
                                                               Action onComplete, const Predicate& layerMatch = {});
    engine::Ref<ScreenBase> FindLayer(bool includeSelf, const Predicate& pred);

    // For flows and the facade.
    void ShowScreen(engine::Ref<ScreenFlow> screenFlow, bool isScreenTransition, Action onComplete);
    /// With `isScreenTransition` the flow's transition waits for this exit.
    void ExitScreen(bool isScreenTransition, bool isForceExitImmediate);
    /// Abandons a show: the screen goes at once and its show callbacks never run.
    void CancelShowScreen();
    /// Logs why not, when another flow than this one has the screen.
    bool CanShowIn(engine::Ref<ScreenFlow> screenFlow) const;
    void RegisterScreen() { OnRegisterScreen(); }
    void Initialise();
    void NotifyDeviceBackButtonPressed(bool& isHandled);
    void NotifyLayoutChanged(bool hasContentChanged) { _pOnLayoutChanged.Raise(hasContentChanged); }

    /// Blends round a ring of colours as `decimalProgress` runs from 0 up to 1.
    static engine::Color getColourFromArray(std::span<const engine::Color> colours, float decimalProgress);
    /// "screenGame" becomes "Screen Game".
    static std::string formatCamelCaseForDebug(std::string_view camelCase);
    std::string Localise(std::string key) const;

protected:
    friend class ScreenFacade;

    // An override calls the base first.
    void OnCreate() override;
    /// On every registered screen, whenever a batch of registrations ends.
    virtual void OnNewScreensRegistered() {}
    virtual void OnRegisterScreen() {}
    /// Once, at the first show, before the object is activated.
    virtual void OnInitialise() {}
    /// Before _pIsShowing becomes true. The screen may end its flow from here, and then never shows.
    virtual void OnShowScreen();
    virtual void OnExitScreen();
    virtual void OnScreenShowComplete();
    virtual void OnScreenExitComplete();
    /// After an exit that something waited for has stopped blocking.
    virtual void OnScreenSoftExitComplete() {}
    void OnFrame() override;
    virtual void OnDeviceBackButtonPressed(bool& /*isHandled*/) {}

private:
    void RefreshCanvasSortingOrder();
    int CountActiveTweeners(int& autoTweenInCountOut, int& autoTweenOutCountOut,
                            int& autoTweenOutBlockingCountOut) const;
    /// Whether any tweener began.
    bool BeginTweens(bool (IScreenTweener::*isWanted)() const, void (IScreenTweener::*begin)());
    void HoldTransitionOpen();
    void EndTweenIn();
    void EndTweenOut();
    void ForceEndTransitionWidgetsAutoTweenIn();
    void ForceEndTransitionWidgetsAutoTweenOut();
    void CheckScreenSoftExitComplete();
    void RefeshScreenSafe();
    engine::Rect GetSafeArea() const;
    void ApplySafeArea(const engine::Rect& rect);
    bool HasFlowToMoveOn(std::string_view operation) const;
    void RunAll(std::vector<Action> actions);

    bool _isManualShow = false;
    std::vector<Action> _onNextShowComplete;
    std::vector<Action> _onNextHardExitComplete;
    std::vector<Action> _onNextSoftExitComplete;
    std::vector<engine::Ref<IScreenTweener>> _tweeners;
    bool _isVisible = false;
    bool _isShowing = false;
    bool _initialised = false;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasGroup> _panel;
    int _screenDepth = 0;
    bool _isLayer = false;
    bool _isUseSecondaryRootCanvas = false;
    engine::Ref<ScreenFlow> _screenFlow;
    /// Outlives the exit.
    engine::Ref<ScreenFlow> _screenFlowForNavigateEndFlow;
    /// That flow's release count when it showed this screen.
    int _flowReleaseCount = 0;
    /// Tells a show that an exit has overtaken it.
    int _exitCount = 0;
    std::optional<ScreenList> _layers;
    engine::Ref<engine::UiRect> _screenSafeRect;
    engine::Rect _lastSafeArea;
    ScreenTweenType _tweenType = ScreenTweenType::Idle;
    bool _isReadyToExitTransition = true;

    BOOST_DESCRIBE_CLASS(ScreenBase, (engine::Component), (), (),
                         (_isManualShow, _canvas, _screenDepth, _isLayer, _isUseSecondaryRootCanvas, _screenSafeRect))
};

/// Base of a concrete screen type T, which makes the most recently registered T reachable.
template <class T, class Base = ScreenBase>
class ScreenBaseOf : public Base {
public:
    static engine::Ref<T> _pInstance() { return _instance; }

protected:
    void OnRegisterScreen() override {
        Base::OnRegisterScreen();
        _instance = dynamic_cast<T*>(this);
    }

private:
    static inline engine::Ref<T> _instance;

    BOOST_DESCRIBE_CLASS(ScreenBaseOf, (Base), (), (), ())
};
