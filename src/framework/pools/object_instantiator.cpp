/*
 * Copies a template on request and destroys the copy when it is handed back; with no template set,
 * CreateInstance gives null.
 */
#include "framework/pools/object_instantiator.h"

#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"

namespace VeltoEngine {

ENGINE_REGISTER(BasicPrefabInstantiator);

engine::Ref<engine::SceneObject> BasicPrefabInstantiator::CreateInstance() {
    return _prefab ? engine::Instantiate(*_prefab) : nullptr;
}

void BasicPrefabInstantiator::DestroyInstance(engine::Ref<engine::SceneObject> instance) {
    engine::Destroy(instance);
}

}  // namespace VeltoEngine
