// Showing, exiting and moving on. Layers and the small utilities have files of their own.
#include "ui/framework/screen_base.h"

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/render/display/screen.h"
#include "framework/singleton.h"
#include "ui/framework/screen_facade.h"
#include "ui/framework/screen_flow.h"

using engine::Ref;

ENGINE_REGISTER(ScreenBase);

void ScreenBase::OnCreate() {
    if (!_canvas) {
        _canvas = GetComponent<engine::Canvas>();
        RefreshCanvasSortingOrder();
    }
    _panel = GetComponent<engine::CanvasGroup>();
}

void ScreenBase::Initialise() {
    // Inactive children count too, since the first show initialises the screen before it activates
    // the object.
    _tweeners = GetComponentsInChildren<IScreenTweener>(engine::Inactive::INCLUDE);
    // Set before the hook, so a show started from inside it does not initialise again.
    _initialised = true;
    engine::Guarded(this, [this] { OnInitialise(); });
}

void ScreenBase::_pAlpha(float alpha) {
    if (_panel) _panel->SetAlpha(alpha);
}

void ScreenBase::_pDepth(int depth) {
    // Stores the new depth and compares the old one, so setting the same depth raises no event.
    if (std::exchange(_screenDepth, depth) == depth) return;
    RefreshCanvasSortingOrder();
    _pOnScreenDepthChanged.Raise(*this);
}

void ScreenBase::RefreshCanvasSortingOrder() {
    if (_canvas) _canvas->SetSortingOrder(_screenDepth);
}

bool ScreenBase::CanShowIn(Ref<ScreenFlow> screenFlow) const {
    // The flow is cleared only when an exit completes, so a screen still tweening out belongs to
    // its old flow.
    if (!_screenFlow || _screenFlow == screenFlow) return true;
    engine::LogError("ShowScreen: '{}' already has a different screen flow set, ie already shown in a different flow!",
                     _pScreenName());
    return false;
}

// A refused show drops onComplete. Otherwise the flow is recorded and the object activated before
// the hook runs, and the show completes inside this call unless the hook exits the screen or a
// tweener begins.
void ScreenBase::ShowScreen(Ref<ScreenFlow> screenFlow, bool /*isScreenTransition*/, Action onComplete) {
    if (!_initialised) Initialise();
    if (!CanShowIn(screenFlow)) return;

    _screenFlow = _screenFlowForNavigateEndFlow = screenFlow;
    _flowReleaseCount = screenFlow ? screenFlow->ReleaseCount() : 0;
    Owner().SetActive(true);
    const bool wasShowing = _isShowing;
    const int exitsBefore = _exitCount;
    // CancelShowScreen does nothing while this is false, so it is set before the hook to let a
    // cancel from there work.
    _isVisible = true;
    engine::Guarded(this, [this] { OnShowScreen(); });
    // The hook may have exited the screen, and that exit may already be complete. Going on would
    // mark a hidden screen as showing.
    if (_exitCount != exitsBefore) return;

    _isShowing = true;
    if (onComplete) _onNextShowComplete.push_back(std::move(onComplete));
    if (!wasShowing && BeginTweens(&IScreenTweener::_pIsAutoTweenIn, &IScreenTweener::BeginAutoTweenIn)) {
        _tweenType = ScreenTweenType::TweenIn;
    } else {
        OnScreenShowComplete();
    }
}

void ScreenBase::ExitScreen(bool isScreenTransition, bool isForceExitImmediate) {
    ++_exitCount;
    engine::Guarded(this, [this] { OnExitScreen(); });
    // The jobs must open before the exit can complete, since completing it clears the flow and
    // runs the actions that close them.
    if (_screenFlow && isScreenTransition) HoldTransitionOpen();
    if (!isForceExitImmediate && BeginTweens(&IScreenTweener::_pIsAutoTweenOut, &IScreenTweener::BeginAutoTweenOut)) {
        _tweenType = ScreenTweenType::TweenOut;
    } else {
        OnScreenExitComplete();
    }
}

// Opens two jobs on the flow's transition. The exit job closes when the screen is gone; the one
// that blocks the next screen may close sooner, once no blocking tweener is left. The actions keep
// their own reference to the flow, as _screenFlow is already null when the exit job closes.
void ScreenBase::HoldTransitionOpen() {
    const Ref<ScreenFlow> flow = _screenFlow;
    flow->_pTransitionManager().BeginExitScreenJob();
    flow->_pTransitionManager().BeginBlockNextScreenJob();
    _onNextHardExitComplete.emplace_back([flow] { flow->_pTransitionManager().EndExitScreenJob(); });
    _onNextSoftExitComplete.emplace_back([flow] { flow->_pTransitionManager().EndBlockNextScreenJob(); });
}

void ScreenBase::CancelShowScreen() {
    if (!_isVisible) return;
    // ExitScreen leaves this list alone, so the actions would otherwise run at the next completed
    // show.
    _onNextShowComplete.clear();
    ExitScreen(false, true);
}

void ScreenBase::OnShowScreen() {
    _pOnShowScreen.Raise();
    if (_pUseSafeArea()) RefeshScreenSafe();
}

void ScreenBase::OnExitScreen() {
    _pOnExitScreen.Raise();
}

void ScreenBase::OnScreenShowComplete() {
    ForceEndTransitionWidgetsAutoTweenIn();
    RunAll(_onNextShowComplete);
    _onNextShowComplete.clear();
    _pOnShowComplete.Raise();
}

void ScreenBase::OnScreenExitComplete() {
    ForceEndTransitionWidgetsAutoTweenOut();
    // The state is reset before the event and the actions, so a callback that shows the screen
    // again is not undone.
    _isManualShow = _isVisible = _isShowing = false;
    _screenFlow = nullptr;
    _tweenType = ScreenTweenType::Idle;
    Owner().SetActive(false);
    _pOnExitComplete.Raise();
    RunAll(std::exchange(_onNextHardExitComplete, {}));
    CheckScreenSoftExitComplete();
}

void ScreenBase::CheckScreenSoftExitComplete() {
    // OnFrame calls this repeatedly; the empty list keeps the hook to one run for each exit that
    // queued something.
    if (_onNextSoftExitComplete.empty()) return;
    RunAll(std::exchange(_onNextSoftExitComplete, {}));
    OnScreenSoftExitComplete();
}

// Takes the list by value, so an action may add to the member list without disturbing the loop.
void ScreenBase::RunAll(std::vector<Action> actions) {
    for (const Action& action : actions) engine::Guarded(this, action);
}

// Ends a tween when its last tweener has stopped. The last branch serves an exit whose blocking
// tweeners are done while others still move: with a blocking one of 0.2 s and a free one of 0.5 s,
// the next screen is released after 0.2 s and this one goes after 0.5 s.
void ScreenBase::OnFrame() {
    int tweeningIn = 0, tweeningOut = 0, blocking = 0;
    CountActiveTweeners(tweeningIn, tweeningOut, blocking);
    if (_tweenType == ScreenTweenType::TweenIn && tweeningIn == 0) {
        EndTweenIn();
    } else if (_tweenType == ScreenTweenType::TweenOut && tweeningOut == 0) {
        EndTweenOut();
    } else if (blocking == 0) {
        CheckScreenSoftExitComplete();
    }
    if (_pUseSafeArea()) RefeshScreenSafe();
}

// The member pointers pick the direction. The loop does not stop at the first match, so every
// wanted tweener begins.
bool ScreenBase::BeginTweens(bool (IScreenTweener::*isWanted)() const, void (IScreenTweener::*begin)()) {
    bool hasBegun = false;
    for (const Ref<IScreenTweener>& tweener : _tweeners) {
        if (!tweener || !(*tweener.*isWanted)()) continue;
        (*tweener.*begin)();
        hasBegun = true;
    }
    return hasBegun;
}

// Counts only in the direction of _tweenType, so all results are 0 while idle.
int ScreenBase::CountActiveTweeners(int& autoTweenInCountOut, int& autoTweenOutCountOut,
                                    int& autoTweenOutBlockingCountOut) const {
    autoTweenInCountOut = autoTweenOutCountOut = autoTweenOutBlockingCountOut = 0;
    for (const Ref<IScreenTweener>& tweener : _tweeners) {
        if (!tweener) continue;
        if (_tweenType == ScreenTweenType::TweenIn && tweener->_pIsAutoTweenIn() && tweener->_pIsTweeningIn()) {
            ++autoTweenInCountOut;
        }
        if (_tweenType == ScreenTweenType::TweenOut && tweener->_pIsAutoTweenOut() && tweener->_pIsTweeningOut()) {
            ++autoTweenOutCountOut;
            if (tweener->_pIsAutoTweenOutBlocking()) ++autoTweenOutBlockingCountOut;
        }
    }
    return autoTweenInCountOut + autoTweenOutCountOut;
}

void ScreenBase::EndTweenIn() {
    if (_tweenType != ScreenTweenType::TweenIn) {
        return engine::LogError("[ScreenBase] EndTweenIn - Tween state = {}", engine::ToText(_tweenType));
    }
    // Idle comes first, because completing runs callbacks that may start an exit and set TweenOut.
    _tweenType = ScreenTweenType::Idle;
    OnScreenShowComplete();
}

void ScreenBase::EndTweenOut() {
    if (_tweenType != ScreenTweenType::TweenOut) {
        return engine::LogError("[ScreenBase] EndTweenOut - Tween state = {}", engine::ToText(_tweenType));
    }
    _tweenType = ScreenTweenType::Idle;
    OnScreenExitComplete();
}

void ScreenBase::ForceEndTransitionWidgetsAutoTweenIn() {
    for (const Ref<IScreenTweener>& tweener : _tweeners) {
        if (tweener && tweener->_pIsAutoTweenIn() && tweener->_pIsTweeningIn()) tweener->ForceEndTween();
    }
}

void ScreenBase::ForceEndTransitionWidgetsAutoTweenOut() {
    for (const Ref<IScreenTweener>& tweener : _tweeners) {
        if (tweener && tweener->_pIsAutoTweenOut() && tweener->_pIsTweeningOut()) tweener->ForceEndTween();
    }
}

void ScreenBase::RefeshScreenSafe() {
    if (const engine::Rect area = GetSafeArea(); area != _lastSafeArea) ApplySafeArea(area);
}

engine::Rect ScreenBase::GetSafeArea() const {
    return engine::screen::SafeArea();
}

void ScreenBase::ApplySafeArea(const engine::Rect& rect) {
    _lastSafeArea = rect;
    const engine::Vec2 screenSize = engine::screen::Size();
    // Anchors are fractions of the screen: on 1000 by 2000, an area from y 100 to y 1900 gives
    // 0.05 and 0.95.
    _screenSafeRect->SetAnchors(rect.Min() / screenSize, rect.Max() / screenSize);
}

bool ScreenBase::HasFlowToMoveOn(std::string_view operation) const {
    if (_screenFlowForNavigateEndFlow) return true;
    engine::LogError("{}: {}: Null _screenFlowForNavigateEndFlow", _pScreenName(), operation);
    return false;
}

void ScreenBase::Navigate(Ref<ScreenBase> nextScreen, bool doClearHistory, bool doAddCurrentScreenToHistory,
                          Action onComplete) {
    // Without a flow the error is logged and onComplete never runs.
    if (!HasFlowToMoveOn("Navigate")) return;
    _screenFlowForNavigateEndFlow->ShowScreen(nextScreen, doClearHistory, doAddCurrentScreenToHistory,
                                              std::move(onComplete));
}

void ScreenBase::NavigateBack(Action onComplete) {
    if (HasFlowToMoveOn("NavigateBack")) _screenFlowForNavigateEndFlow->ShowPreviousScreen(std::move(onComplete));
}

// If the flow's release count was 3 at the show and is 4 now, End is not called and onComplete
// runs at once.
void ScreenBase::EndFlow(Action onComplete) {
    if (!HasFlowToMoveOn("EndFlow")) return;
    // A flow that has been back in the pool may hold another popup by now.
    if (_screenFlowForNavigateEndFlow->ReleaseCount() == _flowReleaseCount) {
        _screenFlowForNavigateEndFlow->End(std::move(onComplete));
    } else if (onComplete) {
        onComplete();
    }
}

void ScreenBase::ShowPopupOverlay(Ref<ScreenBase> popupOverlay, Action onShowComplete, Action onPopupOverlayEnd) {
    Facades<ScreenFacade>::Instance()->ShowPopupOverlay(popupOverlay, std::move(onShowComplete),
                                                        std::move(onPopupOverlayEnd));
}
