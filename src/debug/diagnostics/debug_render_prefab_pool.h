#pragma once

#include <optional>

#include "framework/pools/on_demand_prefab_pool.h"

namespace VeltoEngine {

/// A pool of debug drawing made of scene objects: it makes itself on first use and takes back, at the end of every
/// frame, every instance it has lent, so that callers never return anything. To keep something on screen, draw it
/// again each frame.
template <class PoolType, class PrefabType>
class DebugRenderPrefabPool : public OnDemandPrefabPool<PoolType, PrefabType> {
public:
    static constexpr const char* LOG_TAG = "[DebugRenderPrefabPool] ";

protected:
    void OnCreate() override {
        OnDemandPrefabPool<PoolType, PrefabType>::OnCreate();
        _waitForEndOfFrame = engine::EndOfFrame();
    }

    void OnEnable() override {
        // A routine from an earlier enabling may still wait for its frame's end; one is enough.
        _returning.Stop();
        _returning = this->StartRoutine(ReturnAtEachFrameEnd());
    }

private:
    /// After the frame is drawn, so everything lent during it has been seen.
    engine::Routine ReturnAtEachFrameEnd() {
        while (this->IsActiveAndEnabled()) {
            co_await *_waitForEndOfFrame;
            this->DestroyAllInstances();
        }
    }

    std::optional<engine::Wait> _waitForEndOfFrame;
    engine::RoutineHandle _returning;

    BOOST_DESCRIBE_CLASS(DebugRenderPrefabPool, (PrefabPool), (), (), ())
};

}  // namespace VeltoEngine
