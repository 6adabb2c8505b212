#pragma once

#include "ui/framework/screen_base.h"

/// Covers the screen around level loads. Each operation opens it, and a fade in closes it again.
class ScreenOverlayFadeToBlack : public ScreenBaseOf<ScreenOverlayFadeToBlack> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenOverlayFadeToBlack] ";

    void SetBlack();
    /// From black to clear.
    void FadeIn();
    /// From clear to black.
    void FadeOut();
    /// Away from home, fades in if the screen is black.
    void CreateFadeInIfNeeded();

private:
    void OpenWithAlpha(float alpha);

    engine::Ref<engine::CanvasGroup> _canvasGroup;

    BOOST_DESCRIBE_CLASS(ScreenOverlayFadeToBlack, (ScreenBase), (), (), (_canvasGroup))
};
