#include "engine/canvas/controls/button.h"

#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/image.h"
#include "engine/reflection/type_of.h"

namespace engine {
namespace {

/// The share of the lip that a press takes away.
constexpr float SINK_SHARE = 0.75f;

}  // namespace

ENGINE_REGISTER(Button);

void Button::Click() {
    const Ref<Button> self = this;
    _onClick.Invoke();
    if (self) OnClick.Raise();
}

void Button::OnPointerDown(PointerEvent&) {
    SetPressed(IsInteractable());
}

void Button::OnPointerDrag(PointerEvent& event) {
    SetPressed(IsInteractable() && GetRect().ContainsScreenPoint(event.position));
}

void Button::OnPointerUp(PointerEvent&) {
    SetPressed(false);
}

void Button::OnPointerClick(PointerEvent&) {
    if (IsInteractable()) Click();
}

void Button::SetPressed(bool isPressed) {
    _isPressed = isPressed;
    if (const Ref<Image> image = GetComponent<Image>()) image->SetSink(isPressed ? image->LipHeight() * SINK_SHARE : 0);
}

/// The children are drawn in the middle of the face. Their transforms are left to tweens.
void Button::AffectChildren(CanvasContext& context) const {
    const Ref<Image> image = GetComponent<Image>();
    if (!image || context.purpose != WalkPurpose::DRAWING) return;
    const float lift = image->LipHeight() * (0.5f - (_isPressed ? SINK_SHARE : 0));
    context.worldToCanvas[3] += context.placement.toCanvas[1] * lift;
}

}  // namespace engine
