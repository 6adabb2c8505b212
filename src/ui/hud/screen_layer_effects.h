#pragma once

#include <memory>

#include "framework/pools/prefab_pool.h"
#include "ui/framework/screen_base.h"

class UIFromToMover;

/// The HUD layer on which resource and coin icons fly between the world and the counters.
class ScreenLayerEffects : public ScreenBaseOf<ScreenLayerEffects> {
public:
    static constexpr const char* DEBUG_LOG_PREFIX = "[ScreenLayerEffects] ";

    enum class EMoverType { WOOD, METAL, ROPE, COIN };
    enum class EMoverAction { WORLD_TO_UI, UI_TO_WORLD, UI_TO_UI };

    /// A flight that has been asked for. It may be dropped, or awaited until the icon has set off.
    class MoverTask {
    public:
        bool IsDone() const { return _start.IsDone(); }
        /// None until it is done, and when there was no icon.
        engine::Ref<UIFromToMover> Result() const { return *_mover; }

    private:
        friend class ScreenLayerEffects;

        engine::RoutineHandle _start;
        std::shared_ptr<engine::Ref<UIFromToMover>> _mover = std::make_shared<engine::Ref<UIFromToMover>>();
    };

    /// Flies an icon as soon as the layer shows. `speed` is the flight's time in seconds. `onComplete` runs exactly
    /// once: on landing, or at once when there is no free icon or the layer exits.
    MoverTask StartMover(engine::Vec3 fromPos, engine::Vec3 toPos, float initialUpVelocity, float initialUpDuration,
                         float speed, float delay, EMoverType moveType, EMoverAction action, Action onComplete = {});
    void ReturnToPool(engine::Ref<engine::SceneObject> obj, EMoverType type);

private:
    /// Runs `launch` once the layer is showing.
    static engine::Sequence WhenShowing(engine::Ref<ScreenLayerEffects> self, Action launch);

    void OnRegisterScreen() override;
    void OnScreenExitComplete() override;
    void LandAllMovers();
    engine::Ref<PrefabPool> PoolOf(EMoverType type) const;
    engine::Ref<UIFromToMover> TakeMover(EMoverType type);

    engine::Ref<PrefabPool> _woodPool;
    engine::Ref<PrefabPool> _metalPool;
    engine::Ref<PrefabPool> _ropePool;
    engine::Ref<PrefabPool> _coinPool;

    BOOST_DESCRIBE_CLASS(ScreenLayerEffects, (ScreenBase), (), (), (_woodPool, _metalPool, _ropePool, _coinPool))
};
