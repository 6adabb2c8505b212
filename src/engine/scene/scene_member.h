#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Component;
class SceneObject;
class Transform;

namespace detail {
class Cloner;
class World;

using ComponentTest = bool (*)(Component&);

template <class T>
bool Is(Component& component) {
    if constexpr (std::is_same_v<T, Component>) {
        return true;
    } else {
        return dynamic_cast<T*>(&component) != nullptr;
    }
}

template <class T>
std::vector<Ref<T>> CastAll(const std::vector<Component*>& components) {
    std::vector<Ref<T>> cast;
    cast.reserve(components.size());
    for (Component* each : components) cast.emplace_back(dynamic_cast<T*>(each));
    return cast;
}
}  // namespace detail

/// Whether a look-up goes into inactive objects.
enum class Inactive { SKIP, INCLUDE };

/// What a scene object and each of its components have in common: one object, its transform and its components.
/// Look-ups take a class, a base class or an interface, and always search the object itself first.
class SceneMember : public Object {
public:
    /// The scene object: itself, or the one this component is on.
    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const { return *_transform; }
    const std::string& Name() const;
    bool HasTag(std::string_view tag) const;

    template <class T>
    Ref<T> GetComponent() const {
        return dynamic_cast<T*>(FindFirst(Scope::SELF, Inactive::INCLUDE, detail::Is<T>));
    }
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::SKIP) const {
        return dynamic_cast<T*>(FindFirst(Scope::DESCENDANTS, inactive, detail::Is<T>));
    }
    template <class T>
    Ref<T> GetComponentInParents(Inactive inactive = Inactive::SKIP) const {
        return dynamic_cast<T*>(FindFirst(Scope::ANCESTORS, inactive, detail::Is<T>));
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return detail::CastAll<T>(FindAll(Scope::SELF, Inactive::INCLUDE, detail::Is<T>));
    }
    /// Depth first.
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::SKIP) const {
        return detail::CastAll<T>(FindAll(Scope::DESCENDANTS, inactive, detail::Is<T>));
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParents(Inactive inactive = Inactive::SKIP) const {
        return detail::CastAll<T>(FindAll(Scope::ANCESTORS, inactive, detail::Is<T>));
    }

    /// Calls the described member function of that name on every component of this object and its ancestors.
    /// Returns whether there was one.
    bool SendUpwards(std::string_view method) const;

    /// Destroy has been called, and the end of the frame will carry it out.
    bool IsBeingDestroyed() const { return _isDoomed; }

private:
    friend class Component;
    friend class SceneObject;
    friend class detail::Cloner;
    friend class detail::World;

    enum class Scope { SELF, DESCENDANTS, ANCESTORS };

    SceneMember() = default;

    template <class Visit>
    bool Search(Scope scope, Inactive inactive, const Visit& visit) const;
    Component* FindFirst(Scope scope, Inactive inactive, detail::ComponentTest test) const;
    std::vector<Component*> FindAll(Scope scope, Inactive inactive, detail::ComponentTest test) const;

    SceneObject* _owner = nullptr;
    Transform* _transform = nullptr;
    /// This member's counterpart, only while its object is being instantiated.
    mutable SceneMember* _copy = nullptr;
    bool _isDoomed = false;
};

}  // namespace engine
