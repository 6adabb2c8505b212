/*
 * Carries objects from creation to release. A change of activity is made in two steps:
 * MarkActivity sets the flags down the tree and collects the components, then Settle compares each
 * component's state with what it should be and makes the callbacks. Destruction goes from Doom
 * through DestroyDoomed and DestroyNow to _destroyed, which FreeDestroyed empties. Callbacks may
 * destroy or move almost anything, so the loops around them hold Refs and check them again.
 */
#include "engine/scene/world.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/lasting.h"
#include "engine/scene/scheduler.h"

namespace engine::detail {
namespace {

// Copies the list as Refs, since destroying a root erases it from the very list that is passed in.
std::vector<Ref<SceneObject>> OwnersOf(const std::vector<Transform*>& transforms) {
    std::vector<Ref<SceneObject>> owners;
    owners.reserve(transforms.size());
    for (const Transform* each : transforms) owners.emplace_back(each->Owner());
    return owners;
}

}  // namespace

World& World::Get() {
    return Lasting<World>();
}

SceneObject& World::NewObject(std::string name, Transform* parent, bool isTemplate) {
    std::unique_ptr<SceneObject> made(new SceneObject(std::move(name), parent, isTemplate));
    SceneObject& object = *made;
    _objects.emplace(object.Id(), std::move(made));
    // A template is neither counted nor indexed, so FindAll does not see it until Launch enters
    // it.
    if (!isTemplate) {
        Enter(object);
        RefreshActivity(object);
    }
    return object;
}

void World::Enter(SceneObject& object) {
    object._isTemplate = false;
    ++_objectCount;
    for (const auto& component : object._components) AddToIndex(*component);
    for (Transform* child : object._transform->_children) Enter(child->Owner());
}

void World::Launch(const std::vector<Ref<Transform>>& roots, Transform* parent) {
    std::vector<Ref<Component>> changed;
    for (const Ref<Transform> root : roots) {
        // The order matters: Detach must find the root among the templates, Enter then clears the
        // flag that picks the root list, and Attach files it in the scene. MarkActivity comes last
        // because it reads the new parent.
        root->Detach();
        Enter(root->Owner());
        root->Attach(parent);
        MarkActivity(root->Owner(), changed);
    }
    SettleAll(changed);
}

void World::Admit(Component& component) {
    // Indexed first, so that a search made from OnCreate already finds the component.
    AddToIndex(component);
    Settle(component);
}

void World::RefreshActivity(SceneObject& object) {
    std::vector<Ref<Component>> changed;
    MarkActivity(object, changed);
    SettleAll(changed);
}

void World::MarkActivity(SceneObject& object, std::vector<Ref<Component>>& changed) {
    const Transform* parent = object._transform->_parent;
    const bool isActive =
        object._isActiveSelf && !object._isTemplate && !object._isTornDown && (!parent || parent->Owner()._isActive);
    // Children depend on this flag and their own switches, so when it stays the same nothing below
    // can change. An object switched off under a parent that wakes up ends the walk here.
    if (std::exchange(object._isActive, isActive) == isActive) return;

    // The transform, which comes first, has no callbacks.
    for (std::size_t i = 1; i < object._components.size(); ++i) changed.emplace_back(*object._components[i]);
    if (!isActive) {
        for (const auto& component : object._components) Scheduler::Get().StopRoutines(*component);
    }
    for (Transform* child : object._transform->_children) MarkActivity(child->Owner(), changed);
}

void World::SettleAll(const std::vector<Ref<Component>>& components) {
    for (const Ref<Component> component : components) {
        if (component) Settle(*component);
    }
}

void World::Settle(Component& component) {
    // Creation waits for an active owner but not for the component to be enabled. The flag is set
    // before the callback, so that a nested Settle does not create it twice.
    if (component._owner->_isActive && !component._isCreated) {
        component._isCreated = true;
        Guarded(component, [&] { component.OnCreate(); });
        if (!component.IsAlive()) return;
    }

    // Asked only now, since OnCreate may have changed the answer. Storing it before the callbacks
    // lets a nested call see the new state and return.
    const bool shouldRun = component.IsActiveAndEnabled();
    if (std::exchange(component._isRunning, shouldRun) == shouldRun) return;
    if (!shouldRun) {
        LeavePhases(component);
        Guarded(component, [&] { component.OnDisable(); });
        return;
    }
    if (component._hasStarted) {
        JoinPhases(component);
    } else {
        // May be queued twice, when it is enabled, disabled and enabled again before RunStarts;
        // the second entry is skipped there by _hasStarted.
        _unstarted.emplace_back(component);
    }
    Guarded(component, [&] { component.OnEnable(); });
}

void World::ReportNewParent(SceneObject& object) {
    for (const Ref<Component> component : object.GetComponentsInChildren<Component>(Inactive::INCLUDE)) {
        if (component && component->_isCreated) Guarded(component, [&] { component->OnParentChanged(); });
    }
}

void World::Doom(SceneMember& member) {
    if (!std::exchange(member._isDoomed, true)) _doomed.emplace_back(member);
}

void World::DestroyDoomed() {
    // A destruction callback may doom more.
    while (!_doomed.empty()) {
        std::vector<Ref<SceneObject>> objects;
        // The batch is taken out of _doomed before any callback runs, so whatever is doomed
        // meanwhile goes into a new list for the next round.
        for (const Ref<SceneMember> member : std::exchange(_doomed, {})) {
            if (const Ref<Component> component = member.As<Component>()) {
                DestroyComponent(*component);
            } else {
                objects.push_back(member.As<SceneObject>());
            }
        }
        DestroyNow(objects);
    }
}

void World::DestroyNow(const std::vector<Ref<SceneObject>>& objects) {
    // In three passes, so that what dies together can still reach each other from its callbacks.
    for (const Ref<SceneObject> object : objects) {
        if (!object) continue;
        object->_isTornDown = true;
        // Being torn down makes the whole tree inactive, so OnDisable comes before the OnDestroy
        // of the next pass.
        RefreshActivity(*object);
    }
    for (const Ref<SceneObject> object : objects) {
        if (object) RunDestroyCallbacks(*object);
    }
    for (const Ref<SceneObject> object : objects) {
        // With a parent and its child both listed, burying the parent has buried the child too and
        // emptied its Ref.
        if (!object) continue;
        object->_transform->Detach();
        Bury(*object);
    }
}

void World::RunDestroyCallbacks(SceneObject& object) {
    // By index, because a callback may add a component and so move the vector's storage.
    for (std::size_t i = 0; i < object._components.size(); ++i) RunDestroyCallback(*object._components[i]);
    // A callback may have moved a child to safety.
    for (const Ref<Transform> child : object._transform->Children()) {
        if (child && child->_parent == object._transform) RunDestroyCallbacks(child->Owner());
    }
}

void World::RunDestroyCallback(Component& component) {
    // Clearing the flag first gives one OnDestroy even when an object is reached both by itself
    // and through its parent. A component that was not created gets none.
    if (std::exchange(component._isCreated, false)) Guarded(component, [&] { component.OnDestroy(); });
}

void World::DestroyComponent(Component& component) {
    component.SetEnabled(false);
    if (component._isCreated) Guarded(component, [&] { component.OnDestroy(); });
    if (!component.IsAlive()) return;
    Retire(component);
    auto& siblings = component._owner->_components;
    const auto place = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    // Kept rather than freed, since the component's own code may still be on the stack.
    _destroyed.push_back(std::move(*place));
    siblings.erase(place);
}

void World::Bury(SceneObject& object) {
    // The children are not detached, so the list being walked stays unchanged.
    for (Transform* child : object._transform->_children) Bury(child->Owner());
    for (const auto& component : object._components) Retire(*component);
    if (!object._isTemplate) --_objectCount;
    object._isTornDown = true;
    object.Expire();
    _destroyed.push_back(std::move(_objects.extract(object.Id()).mapped()));
}

void World::Retire(Component& component) {
    Scheduler::Get().StopRoutines(component);
    LeavePhases(component);
    RemoveFromIndex(component);
    component.Expire();
}

void World::DestroyUnkept() {
    std::vector<Ref<SceneObject>> roots = OwnersOf(_roots);
    // Only the root's own flag is asked; a kept object below an unkept root goes with it.
    std::erase_if(roots, [](Ref<SceneObject> root) { return root->_isKept; });
    DestroyNow(roots);
    _isSceneChanging = true;
}

void World::DestroyEverything() {
    // A destruction callback may bring a singleton back to life, but not for ever.
    constexpr int MAX_ROUNDS = 8;
    // Each round takes the roots there are at its start; what callbacks create waits for the next.
    // Templates go last, so they are still there for those callbacks.
    for (int round = 0; round < MAX_ROUNDS && !_roots.empty(); ++round) DestroyNow(OwnersOf(_roots));
    DestroyNow(OwnersOf(_templateRoots));
}

void World::FreeDestroyed() {
    // The list is emptied before the destructors run, and the memory is freed before the trim
    // below, which could not return it otherwise.
    std::exchange(_destroyed, {});
    if (!std::exchange(_isSceneChanging, false)) return;
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine::detail
