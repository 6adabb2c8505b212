#pragma once

#include "ui/hud/screen_layer_effects.h"
#include "ui/layout_parts.h"

namespace engine {
class ClipPlayer;
}

/// One pooled icon: it waits, may hop, flies to its destination and calls back.
class UIFromToMover : public engine::Component, public PrefabPool::IPoolCallbacks {
public:
    using Action = std::function<void()>;

    static constexpr const char* DEBUG_LOG_PREFIX = "[UIFromToMover] ";

    /// Both points are screen pixels, and `speed` is the flight's time in seconds.
    void Begin(ScreenLayerEffects::EMoverType type, engine::Vec3 origin, engine::Vec3 destination, float speed,
               float delay, float initialUpVelocity, float initialUpDuration, Action onComplete);
    void SetImage(engine::Ref<engine::Texture> sprite) { layout::SetSprite(_image, sprite); }

private:
    void OnInstantiated(PrefabPool& pool) override;
    void OnAllocatedFromPool() override;
    /// An icon that is taken back before it lands still calls back.
    void OnReturnToPool() override;

    engine::Routine Fly(engine::Vec3 destination, float speed, float delay, float upVelocity, float upDuration);
    void Burst(float upVelocity, float upDuration);
    void Land();
    void Deliver();

    engine::Ref<engine::Image> _image;
    /// The landing effect, which stays behind where the icon landed.
    engine::Ref<engine::ClipPlayer> _pfx;
    engine::Ref<engine::UiRect> _rect;
    ScreenLayerEffects::EMoverType _type{};
    Action _onComplete;

    BOOST_DESCRIBE_CLASS(UIFromToMover, (engine::Component), (), (), (_image, _pfx))
};
