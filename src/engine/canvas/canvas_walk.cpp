/*
 * Flattens the tree under an outermost canvas into a list of rectangles, each with the context it
 * inherited. The context is passed by value, so a change made by one object reaches its
 * descendants but not its siblings.
 */
#include "engine/canvas/canvas_walk.h"

#include "engine/canvas/canvas.h"

namespace engine {
namespace {

void Walk(Transform& node, CanvasContext context, std::vector<CanvasEntry>& entries) {
    const SceneObject& object = node.Owner();
    if (!object.IsActive()) return;

    UiRect* rect = nullptr;
    for (int i = 1; i < object.ComponentCount(); ++i) {
        const auto* element = dynamic_cast<const UiElement*>(&object.ComponentAt(i));
        if (!element) continue;
        // A disabled element is passed over, except that a disabled canvas hides its whole branch.
        // An enabled element ends the branch by returning false.
        if (element->IsEnabled() ? !element->AffectSelf(context) : typeid(*element) == typeid(Canvas)) return;
        rect = &element->GetRect();
    }
    if (!rect) rect = object.GetComponent<UiRect>().Get();

    if (rect) {
        context.placement.toCanvas = context.worldToCanvas * node.LocalToWorld();
        // The entry copies the context before AffectChildren runs, so a shift such as a pressed
        // button's moves the children and not the button itself.
        entries.push_back({rect, context});
    }
    if (node.ChildCount() == 0) return;
    for (int i = 1; i < object.ComponentCount(); ++i) {
        const auto* element = dynamic_cast<const UiElement*>(&object.ComponentAt(i));
        if (element && element->IsEnabled()) element->AffectChildren(context);
    }
    for (int i = 0; i < node.ChildCount(); ++i) Walk(node.Child(i), context, entries);
}

}  // namespace

void WalkCanvas(const Canvas& root, WalkPurpose purpose, const Mat4& canvasToClip, std::vector<CanvasEntry>& entries) {
    const CanvasContext context{.purpose = purpose,
                                .worldToCanvas = root.GetTransform().WorldToLocal(),
                                .placement = {.canvasToClip = canvasToClip}};
    Walk(root.GetTransform(), context, entries);
}

void SortBackToFront(std::vector<CanvasEntry>& entries) {
    const auto orderOf = [](const CanvasEntry& entry) { return entry.context.order; };
    // The sort must be stable: within one order, parents have to stay ahead of their children.
    if (!std::ranges::is_sorted(entries, {}, orderOf)) std::ranges::stable_sort(entries, {}, orderOf);
}

}  // namespace engine
