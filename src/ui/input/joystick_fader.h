#pragma once

#include "engine/canvas/canvas_group.h"
#include "framework/velto_mono_singleton.h"

/// Shows and hides the on-screen stick, which starts hidden.
class JoystickFader : public VeltoMonoSingleton<JoystickFader> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[JoystickFader] ";

    /// Input is switched at once, and apart from the alpha: an invisible stick may still be usable.
    void Fade(float finalAlpha, float duration, bool isInteractable);

private:
    void OnStart() override { Fade(0, 0, false); }

    engine::Ref<engine::CanvasGroup> _canvasGroup;

    BOOST_DESCRIBE_CLASS(JoystickFader, (VeltoMonoSingleton<JoystickFader>), (), (), (_canvasGroup))
};
