/*
 * Finds the object under a screen point and runs the input module of the current event system. The
 * search gathers the elements of all fitting canvases, sorts them as they are drawn and goes
 * through them from the front. Only the system enabled earliest is processed; when it is disabled,
 * the next in the list takes over.
 */
#include "engine/canvas/events/event_system.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_walk.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout/stack_layout.h"
#include "engine/core/guarded.h"
#include "engine/reflection/type_of.h"

namespace engine {
namespace {

std::vector<EventSystem*> enabledSystems;

bool TakesPointer(const SceneObject& object) {
    for (int i = 1; i < object.ComponentCount(); ++i) {
        const Component& component = object.ComponentAt(i);
        if (!component.IsEnabled()) continue;
        const auto* graphic = dynamic_cast<const Graphic*>(&component);
        // Either an enabled graphic that takes the pointer or an enabled handler is enough; an
        // object with neither lets the pointer through.
        if ((graphic && graphic->TakesPointer()) || dynamic_cast<const IPointerHandler*>(&component)) return true;
    }
    return false;
}

bool IsHit(const CanvasEntry& entry, Vec2 screenPoint) {
    if (!TakesPointer(entry.rect->Owner()) || !entry.rect->ContainsScreenPoint(screenPoint)) return false;
    const std::optional<paint::ClipBox>& clip = entry.context.placement.clip;
    // The clip box is in the canvas's space, so the screen point is taken into the world and from
    // there to the canvas.
    return !clip ||
           clip->Contains(TransformPoint(entry.context.worldToCanvas, *entry.rect->ScreenToWorld(screenPoint)));
}

Ref<SceneObject> FrontmostAt(Vec2 screenPoint, bool inWorld) {
    std::vector<CanvasEntry> entries;
    for (const Canvas* canvas : Canvas::Roots()) {
        // A world canvas without an event camera cannot be hit.
        if (canvas->IsInWorld() != inWorld || (inWorld && !canvas->EventCamera())) continue;
        WalkCanvas(*canvas, WalkPurpose::POINTING, Mat4(1), entries);
    }
    // Sorting after all canvases are gathered lets an order count across them. Among equal orders
    // the later root, and within it the later element, is in front.
    SortBackToFront(entries);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (IsHit(*entry, screenPoint)) return entry->rect->Owner();
    }
    return nullptr;
}

}  // namespace

ENGINE_REGISTER(EventSystem);

Ref<EventSystem> EventSystem::Current() {
    return enabledSystems.empty() ? nullptr : enabledSystems.front();
}

void EventSystem::ProcessFrame() {
    const Ref<EventSystem> system = Current();
    if (!system) return;
    // The module is looked up on first use and added if the object has none.
    if (!system->_module) system->_module = system->GetComponent<InputModule>();
    if (!system->_module) system->_module = system->Owner().AddComponent<InputModule>();
    Guarded(system, [&] { system->_module->Process(); });
}

Ref<SceneObject> EventSystem::ObjectAt(Vec2 screenPoint) {
    // Pending layout is applied first, so that the point is tested against up-to-date rectangles.
    StackLayout::ArrangeChanged();
    const Ref<SceneObject> onScreen = FrontmostAt(screenPoint, false);
    // Anything hit on a screen canvas wins over the world canvases, whatever their orders.
    return onScreen ? onScreen : FrontmostAt(screenPoint, true);
}

void EventSystem::OnEnable() {
    enabledSystems.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(enabledSystems, this);
    // Off the list, this system is no longer processed, so presses under way are ended here.
    if (_module) _module->CancelPresses();
}

}  // namespace engine
