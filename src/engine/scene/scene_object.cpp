/*
 * Builds objects with their transform in place, and tells the World when an object's switch or
 * components change.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/world.h"

namespace engine {

SceneObject::SceneObject(std::string name, Transform* parent, bool isTemplate)
    : _name(std::move(name)), _isTemplate(isTemplate) {
    auto transform = std::make_unique<Transform>();
    // The object is its own owner and the transform its own transform, so SceneMember's functions
    // work alike on both.
    _owner = transform->_owner = this;
    _transform = transform->_transform = transform.get();
    _components.push_back(std::move(transform));
    _transform->Attach(parent);
}

SceneObject& SceneObject::Create(std::string name, Ref<Transform> parent) {
    // A child of a template becomes part of the template.
    return detail::World::Get().NewObject(std::move(name), parent.Get(), parent && parent->Owner()._isTemplate);
}

std::string SceneObject::Path() const {
    const Ref<Transform> parent = _transform->Parent();
    return parent ? parent->Owner().Path() + '/' + _name : _name;
}

void SceneObject::SetLayer(int layer) {
    // Out-of-range layers are moved to the nearest end: 40 becomes 31.
    _layer = Clamp(layer, 0, LAYER_COUNT - 1);
}

void SceneObject::SetActive(bool active) {
    // Setting the same value again does nothing.
    if (std::exchange(_isActiveSelf, active) != active) detail::World::Get().RefreshActivity(*this);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *_components.emplace_back(std::move(component));
    added._owner = this;
    added._transform = _transform;
    // Owner and transform must be set by now, because Admit can run the component's callbacks.
    if (!_isTemplate && IsAlive()) detail::World::Get().Admit(added);
    return added;
}

}  // namespace engine
