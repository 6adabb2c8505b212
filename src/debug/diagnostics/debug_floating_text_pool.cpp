/*
 * Supplies the pool of floating texts with its template, which is loaded by name from the
 * resources.
 */
#include "debug/diagnostics/debug_floating_text_pool.h"

#include "engine/assets/assets.h"
#include "engine/canvas/text.h"
#include "engine/reflection/type_of.h"

ENGINE_REGISTER(DebugFloatingTextPool);

engine::Ref<engine::SceneObject> DebugFloatingTextPool::_pPrefab() const {
    return engine::LoadResource<engine::SceneObject>(PREFAB_NAME);
}
