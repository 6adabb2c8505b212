#pragma once

#include "engine/canvas/ui_element.h"

namespace engine {

/// Fades an object with its descendants, and switches their input. The three settings are independent: an invisible
/// group still takes the pointer.
class CanvasGroup final : public UiElement {
public:
    /// Multiplies with the groups above. Kept within 0 and 1.
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = Clamp01(alpha); }
    /// Whether the controls inside respond.
    bool AllowsInteraction() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// When false the pointer goes through to whatever lies behind.
    bool TakesPointer() const { return _takesPointer; }
    void SetTakesPointer(bool takesPointer) { _takesPointer = takesPointer; }

    bool AffectSelf(CanvasContext& context) const override;

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _takesPointer = true;

    BOOST_DESCRIBE_CLASS(CanvasGroup, (UiElement), (), (), (_alpha, _interactable, _takesPointer))
};

}  // namespace engine
