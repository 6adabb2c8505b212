/*
 * Moves one flow from screen to screen and remembers the way back. The public calls all end in
 * TransitionTo, which updates the history and hands the work to the ScreenTransition. The new
 * screen becomes current only in the completion, which then raises _pOnScreenChanged and runs the
 * caller's callback. Until then _currentScreen is null and the transition is asked instead.
 */
#include "ui/framework/screen_flow.h"

#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "ui/framework/screen_base.h"

using engine::Ref;

Ref<ScreenBase> ScreenFlow::_pCurrentScreen() const {
    return _pIsTransitioning() ? _screenTransition._pCurrentScreen() : _currentScreen;
}

void ScreenFlow::ShowScreen(Ref<ScreenBase> nextScreen, bool doClearHistory, bool doAddCurrentScreenToHistory,
                            Action onComplete) {
    if (!nextScreen) return engine::LogError("{}Null nextScreen", LOG_TAG);
    // Clearing wins over adding: with both flags set, the screen being left is not remembered.
    TransitionTo(nextScreen, doClearHistory, doAddCurrentScreenToHistory && !doClearHistory, std::move(onComplete));
}

void ScreenFlow::ShowPreviousScreen(Action onComplete) {
    // _currentScreen is also null during a transition, so going back then only runs the callback.
    if (!_currentScreen || _screenHistory.empty()) {
        if (onComplete) onComplete();
        return;
    }
    const Ref<ScreenBase> prevScreen = _screenHistory.back();
    _screenHistory.pop_back();
    if (!prevScreen) return engine::LogError("{}Null prevScreen", LOG_TAG);
    // The screen being left is not added, or the next step back would return to it. From C with
    // history A, B this shows B and leaves A.
    TransitionTo(prevScreen, false, false, std::move(onComplete));
}

void ScreenFlow::ShowNoScreen(bool doClearHistory, bool doAddCurrentScreenToHistory, Action onComplete) {
    TransitionTo(nullptr, doClearHistory, doAddCurrentScreenToHistory && !doClearHistory, std::move(onComplete));
}

void ScreenFlow::End(Action onComplete) {
    // The lambda runs after _pOnScreenChanged, so the flow is already reported as empty when
    // _pOnEnd is raised.
    TransitionTo(nullptr, false, true, [this, onComplete = std::move(onComplete)] {
        _pOnEnd.Raise();
        if (onComplete) onComplete();
    });
}

void ScreenFlow::Reset() {
    _currentScreen = nullptr;
    _pOnEnd.Clear();
    _screenHistory.clear();
    _screenTransition.Reset();
}

void ScreenFlow::TransitionTo(Ref<ScreenBase> nextScreen, bool clear, bool add, Action onComplete) {
    if (clear) _screenHistory.clear();
    Action completion = [this, nextScreen, onComplete = std::move(onComplete)] {
        _currentScreen = nextScreen;
        _pOnScreenChanged.Raise();
        if (onComplete) onComplete();
    };

    // While the old screen is still leaving, only the destination changes. If A is leaving for B
    // and C is asked for, the history holds A at most, and never B.
    if (_pIsTransitioningOut()) return _screenTransition.Modify(nextScreen, std::move(completion));
    if (_pIsTransitioningIn()) _screenTransition.Cancel();
    // Reached with nothing shown, and also after the cancel above, since _currentScreen is null
    // throughout a transition. There is no screen to add to the history.
    if (!_currentScreen) return _screenTransition.Init(*this, nextScreen, std::move(completion));

    // The push must come before the exchange below, which empties _currentScreen.
    if (add) _screenHistory.push_back(_currentScreen);
    _screenTransition.Init(std::exchange(_currentScreen, nullptr), nextScreen, std::move(completion));
}

void ScreenFlow::DebugRender(int leftX, int /*topY*/, int columnWidth, int lineHeight) const {
    const auto drawBox = [&](int y, Ref<ScreenBase> screen, std::string_view ifNone) {
        const engine::Vec4 box(leftX, y, columnWidth, lineHeight);
        engine::gui::Box({box.x, box.y, box.z, box.w}, screen ? std::string_view(screen->_pScreenName()) : ifNone);
    };
    if (_pIsTransitioning()) {
        drawBox(lineHeight / 2, _screenTransition._pScreenIn(), "");
        drawBox(lineHeight / 2 + lineHeight, _screenTransition._pScreenOut(), "");
    } else {
        drawBox(lineHeight, _currentScreen, "");
    }
    // The history starts below the boxes above, newest first: with a line height of 25 its rows
    // are at 75, 100 and so on.
    int line = 3;
    for (auto past = _screenHistory.rbegin(); past != _screenHistory.rend(); ++past) {
        drawBox(line++ * lineHeight, *past, "null");
    }
}
