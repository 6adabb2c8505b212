#pragma once

#include "engine/core/event.h"
#include "ui/framework/screen_transition.h"

/// One stack of screens: the one it shows, those it showed before, and the transition between them. The facade has a
/// main flow for full screens and a pooled one for each open popup.
class ScreenFlow : public engine::Object {
public:
    using Action = std::function<void()>;

    static constexpr const char* LOG_TAG = "[ScreenFlow] ";

    /// A transition has completed.
    engine::Event<> _pOnScreenChanged;
    engine::Event<> _pOnEnd;

    /// During a transition, the screen that is going or coming.
    engine::Ref<ScreenBase> _pCurrentScreen() const;
    bool _pIsTransitioning() const { return Stage() != ScreenTransition::EStage::NULL_; }
    bool _pIsTransitioningIn() const { return Stage() == ScreenTransition::EStage::IN; }
    bool _pIsTransitioningOut() const { return Stage() == ScreenTransition::EStage::OUT; }
    IScreenTransitionManager& _pTransitionManager() { return _screenTransition; }

    void ShowScreen(engine::Ref<ScreenBase> nextScreen, bool doClearHistory, bool doAddCurrentScreenToHistory,
                    Action onComplete = {});
    /// With nothing to go back to, only the callback runs.
    void ShowPreviousScreen(Action onComplete = {});
    void ShowNoScreen(bool doClearHistory, bool doAddCurrentScreenToHistory, Action onComplete = {});
    /// Shows no screen, then raises _pOnEnd, then runs the callback.
    void End(Action onComplete = {});
    /// _pOnScreenChanged keeps its subscribers.
    void Reset();

    /// How often the flow has gone back to its pool.
    int ReleaseCount() const { return _releaseCount; }
    void MarkReleased() { ++_releaseCount; }

    /// Draws the flow and its history in the immediate GUI.
    void DebugRender(int leftX, int topY, int columnWidth, int lineHeight) const;

private:
    ScreenTransition::EStage Stage() const { return _screenTransition._pCurrentStage(); }
    void TransitionTo(engine::Ref<ScreenBase> nextScreen, bool clear, bool add, Action onComplete);

    /// None during a transition.
    engine::Ref<ScreenBase> _currentScreen;
    /// The most recent is last.
    std::vector<engine::Ref<ScreenBase>> _screenHistory;
    ScreenTransition _screenTransition;
    int _releaseCount = 0;
};
