#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/scene/scene.h"

namespace engine::detail {

/// Owns every scene object and template, and makes every callback. The public side is scene.h.
class World {
public:
    static World& Get();

    // Life and death: world.cpp.

    SceneObject& NewObject(std::string name, Transform* parent, bool isTemplate);
    /// Moves finished objects into the scene under `parent`. All of them are there before any callback runs.
    void Launch(const std::vector<Ref<Transform>>& roots, Transform* parent);
    /// For a component that has just been added to an object in the scene.
    void Admit(Component& component);
    /// After a change of the object's own switch or of its parent.
    void RefreshActivity(SceneObject& object);
    /// Makes whatever callbacks the component's state calls for. Safe to repeat and to re-enter.
    void Settle(Component& component);
    void ReportNewParent(SceneObject& object);

    void Doom(SceneMember& member);
    void DestroyDoomed();
    /// Runs the callbacks and empties the Refs at once; the memory goes at FreeDestroyed.
    void DestroyNow(const std::vector<Ref<SceneObject>>& objects);
    void DestroyUnkept();
    void DestroyEverything();
    /// Only while no game code is on the stack. After a change of scene it also hands the freed pages back to the
    /// system: the allocator would keep them, scattered among what stays, and a long session would grow by a little
    /// with each level.
    void FreeDestroyed();

    // The frame and look-ups: world_frame.cpp.

    void RunStarts();
    void RunPhysicsStep() { Run(Component::PHYSICS_STEP, &Component::OnPhysicsStep); }
    void RunFrame() { Run(Component::FRAME, &Component::OnFrame); }
    void RunLateFrame() { Run(Component::LATE_FRAME, &Component::OnLateFrame); }
    void RunImmediateGui() { Run(Component::IMMEDIATE_GUI, &Component::OnImmediateGui); }
    void LeavePhase(Component& component, int phase, int newSlot);

    void ReportPause(bool isPaused);
    void ReportFocus(bool hasFocus);
    void ReportQuit();

    std::vector<Component*> FindAll(ComponentTest test, Inactive inactive);
    std::vector<Transform*>& Roots(bool ofTemplates) { return ofTemplates ? _templateRoots : _roots; }
    int ObjectCount() const { return _objectCount; }

private:
    /// The components that a phase calls. One that leaves makes a hole, closed before the next run.
    struct PhaseList {
        std::vector<Component*> components;
        bool hasHoles = false;
    };

    /// Which classes passed a test, each judged by one of its components.
    enum class Verdict : char { UNKNOWN, PASSES, FAILS };

    void Enter(SceneObject& object);
    void MarkActivity(SceneObject& object, std::vector<Ref<Component>>& changed);
    void SettleAll(const std::vector<Ref<Component>>& components);
    void RunDestroyCallbacks(SceneObject& object);
    void RunDestroyCallback(Component& component);
    void DestroyComponent(Component& component);
    void Bury(SceneObject& object);
    void Retire(Component& component);

    void Run(Component::Phase phase, void (Component::*callback)());
    void JoinPhases(Component& component);
    void LeavePhases(Component& component);
    void CloseHoles(int phase);
    template <class Callback>
    void ReportToAll(Callback callback);
    std::vector<Component*>& IndexFor(const Component& component);
    void AddToIndex(Component& component);
    void RemoveFromIndex(Component& component);

    std::unordered_map<std::int32_t, std::unique_ptr<SceneObject>> _objects;
    std::vector<Transform*> _roots;
    std::vector<Transform*> _templateRoots;
    int _objectCount = 0;

    std::vector<Ref<SceneMember>> _doomed;
    std::vector<std::unique_ptr<SceneMember>> _destroyed;
    bool _isSceneChanging = false;

    std::vector<Ref<Component>> _unstarted;
    std::array<PhaseList, Component::PHASE_COUNT> _phases;

    /// The scene's components by class.
    std::vector<std::vector<Component*>> _index;
    std::unordered_map<const TypeInfo*, std::size_t> _indexRows;
    std::unordered_map<ComponentTest, std::vector<Verdict>> _verdicts;
};

}  // namespace engine::detail
