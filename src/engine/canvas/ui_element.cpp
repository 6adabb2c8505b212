/*
 * Finds or adds an element's rectangle on first use, and asks the canvas groups from the element
 * upwards whether it may be used.
 */
#include "engine/canvas/ui_element.h"

#include "engine/canvas/canvas_group.h"

namespace engine {

UiRect& UiElement::GetRect() const {
    if (!_rect) _rect = GetComponent<UiRect>();
    if (!_rect) _rect = Owner().AddComponent<UiRect>();
    return *_rect;
}

bool UiElement::IsInteractable() const {
    for (Ref<Transform> node = GetTransform(); node; node = node->Parent()) {
        const Ref<CanvasGroup> group = node->GetComponent<CanvasGroup>();
        // One enabled group that refuses is enough; disabled groups are passed over.
        if (group && group->IsEnabled() && !group->AllowsInteraction()) return false;
    }
    return true;
}

}  // namespace engine
