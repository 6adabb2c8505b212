/*
 * Finds and destroys objects through the World, and loads scenes. The public load functions differ
 * only in where the scene's text comes from and when the work runs: all of them end in `Load`,
 * which builds the new objects under a holder, clears the old ones for a single load, then
 * launches the holder's children. The asynchronous forms wrap that same call in a sequence that
 * first waits a frame, and report through a shared outcome. The one state kept here is the active
 * scene's name, which single loads alone replace.
 */
#include "engine/scene/scene.h"

#include "engine/assets/assets.h"
#include "engine/assets/content_text.h"
#include "engine/assets/library.h"
#include "engine/assets/object_builder.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_bundle.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

using detail::World;

constexpr std::string_view SCENE_FOLDER = "scenes";

// Empty until the first single load. Scenes from files and bundles set it too, not just those in
// the content folder.
std::string activeSceneName;

// Depth first, parents before children. An inactive object ends the descent, since nothing below
// it can be active either.
void CollectActive(Transform& transform, std::vector<Ref<SceneObject>>& objects) {
    if (!transform.Owner().IsActive()) return;
    objects.emplace_back(transform.Owner());
    for (int i = 0; i < transform.ChildCount(); ++i) CollectActive(transform.Child(i), objects);
}

std::vector<Ref<SceneObject>> ActiveObjects() {
    std::vector<Ref<SceneObject>> objects;
    for (Transform* root : World::Get().Roots(false)) CollectActive(*root, objects);
    return objects;
}

/// `name` is a copy, since the caller's text may belong to something that the load destroys.
LoadOutcome Load(std::string name, LoadMode mode, const std::function<ContentNode()>& readFile) {
    // Reading and building come before anything is destroyed, so that a scene that fails to build
    // leaves the current one in place. `readFile` is called inside the try for the same reason:
    // its errors become a failed outcome too.
    Ref<SceneObject> holder;
    try {
        holder = detail::BuildScene(readFile());
    } catch (const ContentError& error) {
        LogError(error.what());
        return {false, error.what()};
    } catch (const std::exception& error) {
        // Whatever else stops the load is told with what was being loaded, as a mistake in its file is.
        std::string mistake = fmt::format("the scene {}: {}", name, LoadFailureText(error));
        LogError(mistake);
        return {false, std::move(mistake)};
    }

    // The old objects go, and the new name is set, before Launch, so that callbacks of the new
    // scene do not meet the old objects and already read the new name.
    if (mode == LoadMode::SINGLE) {
        World::Get().DestroyUnkept();
        activeSceneName = std::move(name);
        time::detail::MarkLevelLoaded();
    }
    World::Get().Launch(holder->GetTransform().Children(), nullptr);
    // The holder goes only after Launch has taken its children, as an object is destroyed together
    // with the children it still has.
    World::Get().DestroyNow({holder});
    if (mode == LoadMode::SINGLE) OnActiveSceneChanged().Raise();
    return {true, ""};
}

// Both parameters are taken by value, as the coroutine outlives the call that made it and
// references would dangle after the wait.
Sequence LoadNextFrame(std::function<LoadOutcome()> load, std::shared_ptr<LoadOutcome> outcome) {
    co_await NextFrame();
    *outcome = load();
}

// The sequence writes the outcome and the returned SceneLoad reads it. Until the load is done it
// reads as not succeeded with no mistake, so a caller must check IsDone before taking that for a
// failure.
SceneLoad StartLoad(std::function<LoadOutcome()> load) {
    const auto outcome = std::make_shared<LoadOutcome>();
    return {LoadNextFrame(std::move(load), outcome), outcome};
}

LoadOutcome LoadContentScene(std::string name, LoadMode mode) {
    return Load(name, mode, [&] { return LoadContent(fmt::format("{}/{}", SCENE_FOLDER, name)); });
}

}  // namespace

// Costs as much as finding them all, as the full list is made and its first entry taken.
Component* detail::FindInScene(ComponentTest test, Inactive inactive) {
    const std::vector<Component*> all = FindAllInScene(test, inactive);
    return all.empty() ? nullptr : all.front();
}

std::vector<Component*> detail::FindAllInScene(ComponentTest test, Inactive inactive) {
    return World::Get().FindAll(test, inactive);
}

void Destroy(Ref<SceneMember> member) {
    if (!member) return;
    if (member->Owner().IsTemplate()) return LogError("{} is a template, and cannot be destroyed", member->ToString());
    // An object cannot be without its transform, so destroying the transform means destroying the
    // whole object. Other components go alone.
    World::Get().Doom(member == &member->GetTransform() ? member->Owner() : *member);
}

// The member owns the call, so the call lapses if the member is gone before the delay ends.
// Cancelling all of the member's calls also cancels this.
void Destroy(Ref<SceneMember> member, float delaySeconds) {
    detail::Scheduler::Get().AddCall(member, "", delaySeconds, 0, [member] { Destroy(member); });
}

// The first match in depth-first order wins where names repeat. Inactive objects are not found.
Ref<SceneObject> FindByName(std::string_view name) {
    for (const Ref<SceneObject> object : ActiveObjects()) {
        if (object->Name() == name) return object;
    }
    return nullptr;
}

std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag) {
    std::vector<Ref<SceneObject>> objects = ActiveObjects();
    std::erase_if(objects, [tag](Ref<SceneObject> object) { return !object->HasTag(tag); });
    return objects;
}

std::vector<Ref<SceneObject>> RootObjects() {
    std::vector<Ref<SceneObject>> roots;
    for (const Transform* root : World::Get().Roots(false)) roots.emplace_back(root->Owner());
    return roots;
}

int ObjectCount() {
    return World::Get().ObjectCount();
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names = ListContent(SCENE_FOLDER);
    // Strips the folder and its slash, seven characters: "scenes/cave" becomes "cave".
    for (std::string& name : names) name.erase(0, SCENE_FOLDER.size() + 1);
    return names;
}

Event<>& OnActiveSceneChanged() {
    static Event<> event;
    return event;
}

const std::string& ActiveSceneName() {
    return activeSceneName;
}

bool LoadScene(std::string_view name, LoadMode mode, std::string* mistake) {
    LoadOutcome outcome = LoadContentScene(std::string(name), mode);
    // Written on success as well, so an old message in the caller's string is cleared.
    if (mistake) *mistake = std::move(outcome.mistake);
    return outcome.hasSucceeded;
}

std::string DamagedContentReason(std::string_view mistake) {
    // The two cases are told apart by the message's text alone, so errors about unreadable files
    // must go on containing this constant.
    if (mistake.find(UNREADABLE_CONTENT) != std::string_view::npos) {
        return fmt::format(
            "The game's content cannot be read, so it cannot go on:\n{}\nThe install's folders and files are there, "
            "but this user may not read them, as when it was unpacked with umask 077. Make them readable to all "
            "(chmod -R a+rX on the install), or install the game again with umask 022.",
            mistake);
    }
    return fmt::format(
        "The game's content is missing or damaged, so it cannot go on:\n{}\nInstalling the game again "
        "should mend it.",
        mistake);
}

bool LoadSceneFile(const std::filesystem::path& file, LoadMode mode) {
    // The scene is named after the file without folder or extension: "maps/cave.txt" gives "cave".
    return Load(file.stem(), mode, [&] { return ContentNode::ParseFile(file); }).hasSucceeded;
}

SceneLoad LoadSceneAsync(std::string name, LoadMode mode) {
    return StartLoad([name, mode] { return LoadContentScene(name, mode); });
}

std::shared_ptr<const SceneBundle> SceneBundle::Read(const std::string& bytes, const std::string& origin) {
    return detail::OrLogMistake([&] {
        const ContentNode scene = ParseContentText(bytes, origin);
        // Only the outermost form is checked here. Mistakes further in show up when a load builds
        // the scene.
        if (!scene.IsMap()) scene.Fail("expected a scene");
        return std::make_shared<const SceneBundle>(scene);
    });
}

SceneLoad SceneBundle::LoadAsync(std::string name, LoadMode mode) const {
    // The bundle's node is copied into the closure, and copied again for the build.
    return StartLoad([name, mode, scene = _scene] { return Load(name, mode, [&] { return scene; }); });
}

}  // namespace engine
