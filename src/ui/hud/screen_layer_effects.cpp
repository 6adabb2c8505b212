/*
 * Sends pooled icons from one point to another once the layer is showing. StartMover queues a
 * routine that waits for the layer, takes an icon from the pool of its type, projects the world
 * end of the flight onto the screen and hands the rest to the icon's Begin. Icons come back singly
 * through ReturnToPool, or all together when the layer exits or the game saves.
 */
#include "ui/hud/screen_layer_effects.h"

#include "engine/reflection/type_of.h"
#include "engine/render/camera.h"
#include "game/game_manager.h"
#include "storage/save_data/save_data_facade.h"
#include "ui/hud/ui_from_to_mover.h"

using engine::Ref;
using engine::Vec3;

namespace {

// Keeps x and y of the projected point and sets z to 0. The main camera is dereferenced here, so
// StartMover tests for one before it gets this far.
Vec3 OnScreen(Vec3 worldPoint) {
    return {engine::Vec2(GameManager::_pMainCamera()->WorldToScreen(worldPoint)), 0};
}

}  // namespace

ENGINE_REGISTER(ScreenLayerEffects);

ScreenLayerEffects::MoverTask ScreenLayerEffects::StartMover(Vec3 fromPos, Vec3 toPos, float initialUpVelocity,
                                                             float initialUpDuration, float speed, float delay,
                                                             EMoverType moveType, EMoverAction action,
                                                             Action onComplete) {
    MoverTask task;
    // The lambda holds its own copies of the arguments and of the shared result slot, since it may
    // run long after this call has returned and the caller has dropped the task.
    task._start = WhenShowing(*this, [=, this, result = task._mover] {
        // A UI_TO_UI flight projects neither end, so it alone can go ahead without a main camera.
        const bool canBePlaced = action == EMoverAction::UI_TO_UI || GameManager::_pMainCamera();
        const Ref<UIFromToMover> mover = *result = canBePlaced ? TakeMover(moveType) : nullptr;
        if (mover) {
            const Vec3 origin = action == EMoverAction::WORLD_TO_UI ? OnScreen(fromPos) : fromPos;
            const Vec3 destination = action == EMoverAction::UI_TO_WORLD ? OnScreen(toPos) : toPos;
            mover->Begin(moveType, origin, destination, speed, delay, initialUpVelocity, initialUpDuration, onComplete);
        } else if (onComplete) {
            onComplete();
        }
    });
    return task;
}

engine::Sequence ScreenLayerEffects::WhenShowing(Ref<ScreenLayerEffects> self, Action launch) {
    // The wait also ends when the layer is gone, so self is tested again before launch, which
    // works through a raw this pointer.
    co_await engine::Until([self] { return !self || self->_pIsShowing(); });
    if (self) launch();
}

Ref<UIFromToMover> ScreenLayerEffects::TakeMover(EMoverType type) {
    const Ref<PrefabPool> pool = PoolOf(type);
    const Ref<engine::SceneObject> icon = pool ? pool->AllocateFromPool() : nullptr;
    return icon ? icon->GetComponent<UIFromToMover>() : nullptr;
}

void ScreenLayerEffects::ReturnToPool(Ref<engine::SceneObject> obj, EMoverType type) {
    if (const Ref<PrefabPool> pool = PoolOf(type)) pool->ReturnToPool(obj);
}

Ref<PrefabPool> ScreenLayerEffects::PoolOf(EMoverType type) const {
    switch (type) {
        case EMoverType::WOOD: return _woodPool;
        case EMoverType::METAL: return _metalPool;
        case EMoverType::ROPE: return _ropePool;
        case EMoverType::COIN: return _coinPool;
    }
    // A value outside the enum yields null, which TakeMover and ReturnToPool both test for.
    return nullptr;
}

void ScreenLayerEffects::OnRegisterScreen() {
    ScreenBaseOf::OnRegisterScreen();
    for (const Ref<PrefabPool>& pool : {_woodPool, _metalPool, _ropePool, _coinPool}) {
        if (pool) pool->Initialize();
    }
    // A gain counts when its icon lands, so one still in the air when the game is closed would be lost.
    VeltoEngine::SaveData::SaveDataFacade::_pOnSave().Subscribe(this, &ScreenLayerEffects::LandAllMovers);
}

// Only once the layer is hidden, so that a flight which one of the callbacks asks for waits for the next show.
void ScreenLayerEffects::OnScreenExitComplete() {
    ScreenBase::OnScreenExitComplete();
    LandAllMovers();
}

void ScreenLayerEffects::LandAllMovers() {
    for (const Ref<PrefabPool>& pool : {_woodPool, _metalPool, _ropePool, _coinPool}) {
        if (pool) pool->ReturnAllToPool();
    }
}
