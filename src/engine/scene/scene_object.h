#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/transform.h"

namespace engine {

/// A node of the scene: a name, a transform and a list of components. The scene owns it; hold it by Ref.
class SceneObject final : public SceneMember {
public:
    static constexpr int LAYER_COUNT = 32;

    /// A new, active, empty object at its parent's origin.
    static SceneObject& Create(std::string name, Ref<Transform> parent = nullptr);

    void SetName(std::string name) { _name = std::move(name); }
    /// The names from the root down, as "Root/Child".
    std::string Path() const;
    std::string ToString() const override { return Path(); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    /// The object's own switch.
    bool IsActiveSelf() const { return _isActiveSelf; }
    /// In the scene, with its own switch and those of all its ancestors on.
    bool IsActive() const { return _isActive; }
    /// Creation, enable and disable callbacks run inside this call.
    void SetActive(bool active);

    /// Part of a template, or of a scene still being built: it is not in the scene and runs no callbacks.
    bool IsTemplate() const { return _isTemplate; }
    /// Lets a root object survive single scene loads.
    void KeepAcrossLoads() { _isKept = true; }

    /// On an active object the new component's OnCreate and OnEnable run inside this call.
    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(std::make_unique<T>()));
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    /// In order of addition; the transform is the first.
    int ComponentCount() const { return static_cast<int>(_components.size()); }
    Component& ComponentAt(int index) const { return *_components.at(index); }

private:
    friend class SceneMember;
    friend class Transform;
    friend class detail::Cloner;
    friend class detail::World;

    SceneObject(std::string name, Transform* parent, bool isTemplate);

    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _isActiveSelf = true;
    bool _isActive = false;
    bool _isTemplate;
    bool _isKept = false;
    bool _isTornDown = false;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace engine
