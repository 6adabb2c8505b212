#pragma once

/// A component, on a screen's object or below it, that animates the screen in and out.
class IScreenTweener {
public:
    /// Whether it takes part in shows, and in exits.
    virtual bool _pIsAutoTweenIn() const = 0;
    virtual bool _pIsAutoTweenOut() const = 0;
    /// Whether the next screen waits for its exit tween.
    virtual bool _pIsAutoTweenOutBlocking() const = 0;
    virtual bool _pIsTweeningIn() const = 0;
    virtual bool _pIsTweeningOut() const = 0;
    virtual void BeginAutoTweenIn() = 0;
    virtual void BeginAutoTweenOut() = 0;
    virtual void ForceEndTween() = 0;

protected:
    ~IScreenTweener() = default;
};
