#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/event.h"
#include "engine/scene/scene_object.h"

// Making, finding and destroying objects, and loading scenes.
namespace engine {

/// Where a copy goes, settled before any of its callbacks run. What is left out stays as the source has it locally.
struct Placement {
    Ref<Transform> parent;
    std::optional<Vec3> position;
    std::optional<Quat> rotation;
    /// Instead of `position`, where the local value must be exact.
    std::optional<Vec3> localPosition;
    /// Instead of the source's own switch.
    std::optional<bool> active;
};

namespace detail {
SceneMember& Instantiate(const SceneMember& source, const Placement& placement);
Component* FindInScene(ComponentTest test, Inactive inactive);
std::vector<Component*> FindAllInScene(ComponentTest test, Inactive inactive);
}  // namespace detail

/// Copies a template or a live object with all its children, and returns the copy's counterpart of `source`, which
/// is the object or one of its components. References into the source become references into the copy.
template <std::derived_from<SceneMember> T>
Ref<T> Instantiate(const T& source, const Placement& placement = {}) {
    return static_cast<T&>(detail::Instantiate(source, placement));
}

/// Destroys an object with its children, or one component, at the end of the frame. None is ignored.
void Destroy(Ref<SceneMember> member);
/// The same, after a delay in game time.
void Destroy(Ref<SceneMember> member, float delaySeconds);

/// The oldest component of that class or interface. Uses an index, so it is cheap enough for every frame.
template <class T>
Ref<T> FindInScene(Inactive inactive = Inactive::SKIP) {
    return dynamic_cast<T*>(detail::FindInScene(detail::Is<T>, inactive));
}

/// Oldest first.
template <class T>
std::vector<Ref<T>> FindAllInScene(Inactive inactive = Inactive::SKIP) {
    return detail::CastAll<T>(detail::FindAllInScene(detail::Is<T>, inactive));
}

// These two walk the active objects: not for every frame.
Ref<SceneObject> FindByName(std::string_view name);
std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);

std::vector<Ref<SceneObject>> RootObjects();
/// Objects in the scene, active or not; templates do not count.
int ObjectCount();

enum class LoadMode {
    /// Destroys every root that is not kept, before the new scene's callbacks run.
    SINGLE,
    ADDITIVE,
};

/// How a load ended.
struct LoadOutcome {
    bool hasSucceeded = false;
    /// What stopped a load that failed, with its file and line, as it was logged.
    std::string mistake;
};

/// A scene load under way. Routines can await it, and it completes even if it is dropped.
class SceneLoad {
public:
    SceneLoad(RoutineHandle work, std::shared_ptr<const LoadOutcome> outcome)
        : _work(std::move(work)), _outcome(std::move(outcome)) {}

    bool IsDone() const { return _work.IsDone(); }
    bool HasSucceeded() const { return _outcome->hasSucceeded; }
    /// Empty unless the load failed.
    const std::string& Mistake() const { return _outcome->mistake; }
    float Progress() const { return IsDone() ? 1 : 0; }

private:
    RoutineHandle _work;
    std::shared_ptr<const LoadOutcome> _outcome;
};

/// The names of the files in content's scenes folder, sorted.
std::vector<std::string> SceneNames();
/// The scene of the last single load.
const std::string& ActiveSceneName();
/// Raised by each single load, once the new scene's creation callbacks have run.
Event<>& OnActiveSceneChanged();
/// Loads at once. A missing or bad file logs one error, changes nothing and returns false, and the error is also
/// given to `mistake` if there is one. The caller may be among the objects destroyed: its Refs go empty, but its
/// memory lasts until the end of the frame.
bool LoadScene(std::string_view name, LoadMode mode = LoadMode::SINGLE, std::string* mistake = nullptr);
/// What the player is told when a scene of the game's content cannot be built, from the load's mistake.
std::string DamagedContentReason(std::string_view mistake);
/// The same for a scene that is not part of the game's content.
bool LoadSceneFile(const std::filesystem::path& file, LoadMode mode = LoadMode::SINGLE);
/// Loads in the next frame.
SceneLoad LoadSceneAsync(std::string name, LoadMode mode = LoadMode::SINGLE);

}  // namespace engine
