#pragma once

#include <memory>
#include <vector>

#include "engine/canvas/events/pointer.h"
#include "engine/input/input_source.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// The touches that an input module reads: the real ones, unless a derived class says otherwise.
class TouchSource : public Component {
public:
    virtual int TouchCount();
    virtual Touch GetTouch(int index);

private:
    BOOST_DESCRIBE_CLASS(TouchSource, (Component), (), (), ())
};

/// Turns touches into presses, drags and clicks for the event system on the same object.
class InputModule : public Component {
public:
    /// None reads the real touches. Each frame the count is asked for once, and each touch once.
    void SetTouchSource(Ref<TouchSource> source) { _source = source; }

private:
    friend class EventSystem;

    struct Press {
        PointerEvent event;
        Ref<SceneObject> target;
        bool isDragging = false;
    };

    void Process();
    std::vector<Touch> ReadTouches() const;
    void Begin(const Touch& touch);
    void Move(Press& press, Vec2 position);
    void End(int fingerId, bool mayClick);
    void CancelPresses();

    Ref<TouchSource> _source;
    std::vector<std::shared_ptr<Press>> _presses;

    BOOST_DESCRIBE_CLASS(InputModule, (Component), (), (), ())
};

/// Routes the pointer to the controls on the canvases. Disabling it lets go of whatever is pressed and blocks them
/// all. It adds an InputModule to its object when that has none.
class EventSystem final : public Component {
public:
    /// The one that has been enabled longest, or none.
    static Ref<EventSystem> Current();
    /// Delivers this frame's touches. The engine calls this after reading the input.
    static void ProcessFrame();
    /// The frontmost object that takes the pointer at a screen point.
    static Ref<SceneObject> ObjectAt(Vec2 screenPoint);

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<InputModule> _module;

    BOOST_DESCRIBE_CLASS(EventSystem, (Component), (), (), ())
};

}  // namespace engine
