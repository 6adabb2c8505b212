/*
 * Implements the look-ups that objects and components share. Both finders pass a visitor to
 * `Search`, which fixes the order and the treatment of inactive objects; the visitor's result
 * decides whether the walk goes on.
 */
#include "engine/scene/scene_member.h"

#include "engine/reflection/type_info.h"
#include "engine/scene/scene_object.h"

namespace engine {

const std::string& SceneMember::Name() const {
    return _owner->_name;
}

bool SceneMember::HasTag(std::string_view tag) const {
    return _owner->_tag == tag;
}

/// Stops, and returns true, as soon as `visit` does.
template <class Visit>
bool SceneMember::Search(Scope scope, Inactive inactive, const Visit& visit) const {
    // The object's own components are visited even if it is switched off and `inactive` is SKIP.
    for (const auto& component : _owner->_components) {
        if (visit(*component)) return true;
    }

    // Objects are judged by their own switch, so that a look-up works inside a template or a pooled object too.
    const auto isSearched = [inactive](const Transform* other) {
        return inactive == Inactive::INCLUDE || other->_owner->_isActiveSelf;
    };
    if (scope == Scope::DESCENDANTS) {
        // An inactive child is passed over with its whole subtree, even where objects below it
        // have their own switch on.
        for (const Transform* child : _transform->_children) {
            if (isSearched(child) && child->Search(scope, inactive, visit)) return true;
        }
    } else if (scope == Scope::ANCESTORS) {
        // Unlike the way down, an inactive ancestor is only skipped itself: the climb goes on to
        // those above it.
        for (const Transform* above = _transform->_parent; above; above = above->_parent) {
            if (isSearched(above) && above->Search(Scope::SELF, inactive, visit)) return true;
        }
    }
    return false;
}

Component* SceneMember::FindFirst(Scope scope, Inactive inactive, detail::ComponentTest test) const {
    Component* found = nullptr;
    Search(scope, inactive, [&](Component& component) {
        if (test(component)) found = &component;
        return found != nullptr;
    });
    return found;
}

std::vector<Component*> SceneMember::FindAll(Scope scope, Inactive inactive, detail::ComponentTest test) const {
    std::vector<Component*> found;
    Search(scope, inactive, [&](Component& component) {
        if (test(component)) found.push_back(&component);
        // Never stops the walk, so that every match is gathered.
        return false;
    });
    return found;
}

bool SceneMember::SendUpwards(std::string_view method) const {
    bool wasReceived = false;
    for (const Ref<Component> component : GetComponentsInParents<Component>()) {
        // The list is complete before the first call, and a called method may destroy components
        // further along it, so each Ref is tested again. A receiver does not end the round: the
        // ancestors are still called.
        if (component && CallByName(*component, method)) wasReceived = true;
    }
    return wasReceived;
}

}  // namespace engine
