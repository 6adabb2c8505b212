#pragma once

#include <functional>
#include <vector>

#include "engine/scene/scene_object.h"
#include "utilities/easing.h"

/// Swells its object and eases it back. While idle it holds the object at the scale it had at creation.
class ScalePopper : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr const char* LOG_TAG = "[ScalePopper] ";

    /// Pops an object once, with a popper that goes again afterwards.
    static void Pop(engine::SceneObject& obj, float popScale, float popTime, float unpopTime,
                    Easing::EaseType popEasing, Easing::EaseType unpopEasing, Action onEndPop = {});

    /// Restarts the pop. `onEnd` joins the actions of any pop that it cut short.
    void TriggerPop(Action onEnd = {});
    void UpdatePop(float dt);

private:
    void OnCreate() override;
    void OnFrame() override;
    void Unpop(float seconds);

    float _popScale = 2;
    float _popTime = 0;
    float _unpopTime = 0.2f;
    Easing::EaseType _popEasing = Easing::EaseType::EaseInSine;
    Easing::EaseType _unpopEasing = Easing::EaseType::EaseInSine;
    engine::Vec3 _baseScale{1};
    float _currentScale = 1;
    float _popClock = 0;
    bool _isPopping = false;
    std::vector<Action> _onNextPopEnd;

    BOOST_DESCRIBE_CLASS(ScalePopper, (engine::Component), (), (),
                         (_popScale, _popTime, _unpopTime, _popEasing, _unpopEasing))
};
