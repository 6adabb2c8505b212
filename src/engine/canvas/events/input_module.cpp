/*
 * Turns each frame's touches into down, drag, up and click calls on the handlers of scene objects,
 * and passes the wheel to the nearest object that wants drags. Process first moves or ends the
 * presses already held, then begins new ones, then sends the wheel. A press stays in _presses from
 * Begin to End, and one PointerEvent serves all the calls made for it. Handlers may destroy
 * objects or end presses in the middle of this, so lists are copied and presses are held by shared
 * pointers.
 */
#include "engine/canvas/canvas.h"
#include "engine/canvas/events/event_system.h"
#include "engine/core/guarded.h"
#include "engine/gui/gui_pass.h"
#include "engine/input/input.h"
#include "engine/reflection/type_of.h"

namespace engine {
namespace {

/// How far a finger moves, in canvas units, before its press counts as a drag.
constexpr float DRAG_THRESHOLD = 10;

/// Calls `send` for each enabled handler of an object. Any of them may destroy it.
template <class Send>
void ForEachHandler(Ref<SceneObject> object, const Send& send) {
    if (!object) return;
    for (const Ref<IPointerHandler>& handler : object->GetComponents<IPointerHandler>()) {
        // Checked just before each call, because an earlier handler may have destroyed or disabled
        // this one.
        const Ref<Component> component = handler.As<Component>();
        if (component && component->IsEnabled()) Guarded(component, [&] { send(*handler); });
    }
}

void Send(Ref<SceneObject> object, void (IPointerHandler::*message)(PointerEvent&), PointerEvent& event) {
    ForEachHandler(object, [&](IPointerHandler& handler) { (handler.*message)(event); });
}

/// The nearest object, from `start` up, that has a handler.
Ref<SceneObject> HandlerFrom(Ref<SceneObject> start, bool mustWantDrags = false) {
    for (Ref<Transform> node = start ? &start->GetTransform() : nullptr; node; node = node->Parent()) {
        bool isFound = false;
        // Disabled handlers are skipped by ForEachHandler, so an object that has no others is
        // passed over and the search goes on to its parent.
        ForEachHandler(node->Owner(), [&](IPointerHandler& each) { isFound |= !mustWantDrags || each.WantsDrags(); });
        if (isFound) return node->Owner();
    }
    return nullptr;
}

void SendWheel() {
    const InputState& state = input::State();
    if (state.wheel == 0 || gui::TakesPointer(state.pointer)) return;
    ForEachHandler(HandlerFrom(EventSystem::ObjectAt(state.pointer), true),
                   [&](IPointerHandler& handler) { handler.OnWheel(state.wheel); });
}

}  // namespace

ENGINE_REGISTER(TouchSource);
ENGINE_REGISTER(InputModule);

int TouchSource::TouchCount() {
    return static_cast<int>(input::Touches().size());
}

Touch TouchSource::GetTouch(int index) {
    return input::State().touches.at(index);
}

std::vector<Touch> InputModule::ReadTouches() const {
    if (!_source) return input::State().touches;
    // A negative count means no touches; turned straight into a vector size it would be enormous.
    std::vector<Touch> touches(std::max(_source->TouchCount(), 0));
    for (std::size_t i = 0; i < touches.size(); ++i) touches[i] = _source->GetTouch(static_cast<int>(i));
    return touches;
}

void InputModule::Process() {
    const std::vector<Touch> touches = ReadTouches();
    // Walks a copy, because End erases from _presses during the loop.
    for (const std::shared_ptr<Press>& press : std::vector(_presses)) {
        const auto touch = std::ranges::find(touches, press->event.fingerId, &Touch::fingerId);
        // A finger that begins again while its press is still held has lost its release. The old
        // press ends without a click, and the loop below starts a new one.
        const bool isLost = touch == touches.end() || touch->phase == TouchPhase::BEGAN;
        if (isLost || !press->target || !press->target->IsActive()) {
            End(press->event.fingerId, false);
            continue;
        }
        // Comes before End, so that the click test there uses the position where the finger left.
        Move(*press, touch->position);
        if (touch->phase == TouchPhase::ENDED) End(touch->fingerId, true);
    }
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::BEGAN) Begin(touch);
    }
    SendWheel();
}

void InputModule::Begin(const Touch& touch) {
    // An earlier finger's click may have switched the event system off.
    if (!EventSystem::Current() || gui::TakesPointer(touch.position)) return;
    const Ref<SceneObject> target = HandlerFrom(EventSystem::ObjectAt(touch.position));
    const auto holdsTarget = [&](const std::shared_ptr<Press>& other) { return other->target == target; };
    // An object holds one press at a time, so a second finger on it is ignored until the first has
    // gone.
    if (!target || std::ranges::any_of(_presses, holdsTarget)) return;

    const auto press = std::make_shared<Press>();
    press->event.fingerId = touch.fingerId;
    press->event.position = press->event.pressPosition = touch.position;
    press->target = target;
    // Listed before the handlers hear of it, so that CancelPresses finds the press even when it is
    // called from OnPointerDown.
    _presses.push_back(press);
    Send(target, &IPointerHandler::OnPointerDown, press->event);
}

void InputModule::Move(Press& press, Vec2 position) {
    PointerEvent& event = press.event;
    if (std::exchange(event.position, position) == position) return;

    // Measured in a straight line from the press, not along the path. Where ScreenCanvasScale is
    // 2, the finger must get more than 20 pixels away. Smaller moves still send OnPointerDrag, but
    // do not hand the press over.
    if (!press.isDragging && glm::distance(position, event.pressPosition) > DRAG_THRESHOLD * ScreenCanvasScale()) {
        press.isDragging = true;
        const Ref<SceneObject> dragged = HandlerFrom(press.target, true);
        if (dragged && dragged != press.target) {
            // The target is replaced before the old one hears OnPointerUp. The old one gets no
            // click afterwards, since End only looks at the new target.
            Send(std::exchange(press.target, dragged), &IPointerHandler::OnPointerUp, event);
            Send(dragged, &IPointerHandler::OnPointerDown, event);
        }
    }
    Send(press.target, &IPointerHandler::OnPointerDrag, event);
}

void InputModule::End(int fingerId, bool mayClick) {
    const auto found = std::ranges::find(_presses, fingerId, [](const auto& press) { return press->event.fingerId; });
    if (found == _presses.end()) return;
    const std::shared_ptr<Press> press = *found;
    // Erased before any handler runs, so a nested CancelPresses cannot end this press twice. The
    // local shared pointer keeps the event alive for the calls below.
    _presses.erase(found);

    Send(press->target, &IPointerHandler::OnPointerUp, press->event);
    // Having been dragged does not rule out a click; what counts is that the point of release
    // leads to the same handler object.
    if (mayClick && HandlerFrom(EventSystem::ObjectAt(press->event.position)) == press->target) {
        Send(press->target, &IPointerHandler::OnPointerClick, press->event);
    }
}

void InputModule::CancelPresses() {
    while (!_presses.empty()) End(_presses.back()->event.fingerId, false);
}

}  // namespace engine
