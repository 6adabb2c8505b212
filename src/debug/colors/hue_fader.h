#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/scene/component.h"

/// Fades a colour layer in and out, and lets it take input only while it is meant to be used.
class HueFader : public engine::Component {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[HueFader] ";

    /// Input is switched at once, so a layer that fades out stops taking it at the start of the fade.
    void Fade(float finalAlpha, float duration, bool isInteractable);
    void FadeOut() { Fade(0, 0.25f, false); }

private:
    void OnStart() override { Fade(0, 0, false); }

    engine::Ref<engine::CanvasGroup> _canvasGroup;

    BOOST_DESCRIBE_CLASS(HueFader, (engine::Component), (FadeOut), (), (_canvasGroup))
};
