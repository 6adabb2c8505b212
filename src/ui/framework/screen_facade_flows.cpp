/*
 * Hands screens to flows and keeps the facade's picture of what is on top. Full screens go through
 * the main flow, while a popup takes a flow from the pool and gives it back when that flow ends.
 * Whenever a flow reports a completed change, the active flows are sorted by depth, and the
 * current screen and the location are then worked out from that order. The pool must be set up by
 * InitScreenFlows before anything can be shown.
 */
#include "ui/framework/screen_facade.h"

using engine::Ref;

namespace {

constexpr int DEBUG_MARGIN = 25;
constexpr int DEBUG_COLUMN_WIDTH = 180;
constexpr int DEBUG_LINE_HEIGHT = 25;

}  // namespace

void ScreenFacade::InitScreenFlows() {
    // The pool hands out plain pointers, and _ownedScreenFlows owns the objects. The main flow
    // uses up one place, so a maximum of 4 leaves room for three popups at once.
    _screenFlowPool.emplace(_screenFlowCountMax, [this] {
        ScreenFlow* flow = _ownedScreenFlows.emplace_back(std::make_unique<ScreenFlow>()).get();
        // Subscribed once, when the flow is made: ScreenFlow::Reset leaves this event alone, so a
        // reused flow still reports here.
        flow->_pOnScreenChanged.Subscribe(this, [this, flow] { OnScreenChanged(*flow); });
        return flow;
    });
    _mainScreenFlow = _screenFlowPool->Allocate();
    _activeScreenFlows.clear();
    if (_mainScreenFlow) _activeScreenFlows.push_back(_mainScreenFlow);
}

bool ScreenFacade::_pIsAnyScreenTweening() const {
    return std::ranges::any_of(_activeScreenFlows,
                               [](const Ref<ScreenFlow>& flow) { return flow->_pIsTransitioning(); });
}

bool ScreenFacade::HasMainFlow(std::string_view operation) const {
    if (!_mainScreenFlow) engine::LogError("ScreenFacade: {}: Null _mainScreenFlow", operation);
    return static_cast<bool>(_mainScreenFlow);
}

void ScreenFacade::ShowScreen(std::string_view screenName, bool doClearHistory, bool doAddCurrentScreenToHistory,
                              Action onComplete) {
    // An empty name is ignored silently and an unknown one is logged. In both cases onComplete
    // does not run.
    if (screenName.empty()) return;
    const Ref<ScreenBase> screen = FindScreen(screenName);
    if (!screen) return engine::LogError("ScreenFacade: Failed to find screen: {}", screenName);
    ShowScreen(screen, doClearHistory, doAddCurrentScreenToHistory, std::move(onComplete));
}

void ScreenFacade::ShowScreen(Ref<ScreenBase> screen, bool doClearHistory, bool doAddCurrentScreenToHistory,
                              Action onComplete) {
    if (!HasMainFlow("ShowScreen")) return;
    _mainScreenFlow->ShowScreen(screen, doClearHistory, doAddCurrentScreenToHistory, std::move(onComplete));
}

void ScreenFacade::ShowPreviousScreen(Action onComplete) {
    if (HasMainFlow("ShowPreviousScreen")) _mainScreenFlow->ShowPreviousScreen(std::move(onComplete));
}

void ScreenFacade::ShowNoScreen(bool doClearHistory, bool doAddCurrentScreenToHistory, Action onComplete) {
    if (!HasMainFlow("ShowNoScreen")) return;
    _mainScreenFlow->ShowNoScreen(doClearHistory, doAddCurrentScreenToHistory, std::move(onComplete));
}

void ScreenFacade::ShowPopupOverlay(Ref<ScreenBase> screen, Action onShowComplete, Action onFlowEnd) {
    // Refused before a flow is taken, because nothing would ever end that flow.
    if (!screen) return engine::LogError("{}Null nextScreen", ScreenFlow::LOG_TAG);
    if (!screen->CanShowIn(nullptr)) return;

    const Ref<ScreenFlow> flow = CreateScreenFlow(std::move(onFlowEnd));
    if (!flow) return engine::LogError("ScreenFacade: ShowScreenInNewFlow: Failed to create new flow");
    // This must follow CreateScreenFlow, whose Reset clears _pOnEnd, and come before ShowScreen,
    // so that an end raised during the show is not missed.
    flow->_pOnEnd.Subscribe(this, [this, flow] { DestroyScreenFlow(flow); });
    flow->ShowScreen(screen, false, true, std::move(onShowComplete));
}

Ref<ScreenFlow> ScreenFacade::CreateScreenFlow(Action onFlowEnd) {
    const Ref<ScreenFlow> flow = _screenFlowPool ? _screenFlowPool->Allocate() : nullptr;
    if (!flow) return nullptr;
    // Drops the screen, the history and the end handlers of the previous use. Without this an old
    // popup's onFlowEnd would run again for the new one.
    flow->Reset();
    if (onFlowEnd) flow->_pOnEnd.Subscribe(this, std::move(onFlowEnd));
    // The new flow shows nothing yet, so the end of the list is its proper place until its first
    // change triggers a sort.
    if (std::ranges::count(_activeScreenFlows, flow) == 0) _activeScreenFlows.push_back(flow);
    return flow;
}

void ScreenFacade::DestroyScreenFlow(Ref<ScreenFlow> flow) {
    // Erasing doubles as the check that the flow is in use, so a second call does nothing and the
    // flow is not freed twice. No refresh is needed after End, which reports the empty flow before
    // it raises _pOnEnd.
    if (!flow || std::erase(_activeScreenFlows, flow) == 0) return;
    flow->MarkReleased();
    _screenFlowPool->Free(flow.Get());
}

void ScreenFacade::OnScreenChanged(ScreenFlow& /*screenFlow*/) {
    // The sort comes first because both later steps read the flows in order. Subscribers to the
    // current screen event still see the old location, which is refreshed last.
    RefreshActiveScreenOrder();
    RefreshCurrentScreen();
    RefreshCurrentLocation();
}

bool ScreenFacade::_sCompareScreenFlowDepth(const Ref<ScreenFlow>& a, const Ref<ScreenFlow>& b) {
    const Ref<ScreenBase> first = a->_pCurrentScreen(), second = b->_pCurrentScreen();
    // A flow without a screen sorts after those with one, and two such flows count as equal, as a
    // strict weak ordering requires. Depths 5, none, 2 become 2, 5, none.
    return first && (!second || first->_pDepth() < second->_pDepth());
}

void ScreenFacade::RefreshActiveScreenOrder() {
    std::ranges::stable_sort(_activeScreenFlows, _sCompareScreenFlowDepth);
}

void ScreenFacade::RefreshCurrentScreen() {
    Ref<ScreenBase> topmost;
    for (const Ref<ScreenFlow>& flow : _activeScreenFlows) {
        const Ref<ScreenBase> screen = flow->_pCurrentScreen();
        if (screen && !screen->_pIsLayer()) topmost = screen;
    }
    // The member is replaced before the event is raised, so subscribers read the new screen; an
    // unchanged screen raises nothing.
    if (std::exchange(_currentScreen, topmost) != topmost) OnCurrentScreenChanged();
}

void ScreenFacade::RefreshCurrentLocation() {
    _currentLocationBuilder.clear();
    for (const Ref<ScreenFlow>& flow : _activeScreenFlows) {
        const Ref<ScreenBase> screen = flow->_pCurrentScreen();
        if (!screen) continue;
        // Flows without a screen are sorted last, so the front flow has a screen if any has, and
        // no dot can lead. "Home" under a popup "Shop" gives "Home.Shop".
        if (flow != _activeScreenFlows.front()) _currentLocationBuilder += '.';
        _currentLocationBuilder += screen->_pScreenName();
    }
    if (_currentLocation == _currentLocationBuilder) return;
    // The builder is copied, not moved. With no screen at all the location becomes an empty
    // string, which differs from the initial none.
    _previousLocation = std::exchange(_currentLocation, _currentLocationBuilder);
    OnCurrentLocationChanged();
}

void ScreenFacade::DebugRender() const {
    int leftX = DEBUG_MARGIN;
    for (const Ref<ScreenFlow>& flow : _activeScreenFlows) {
        flow->DebugRender(leftX, DEBUG_MARGIN, DEBUG_COLUMN_WIDTH, DEBUG_LINE_HEIGHT);
        leftX += DEBUG_COLUMN_WIDTH;
    }
}
