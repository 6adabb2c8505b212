/*
 * Recycles fragments instead of creating and destroying them for each burst. Lend moves one from
 * the idle list, or a new copy, to the lent list; OnFrame counts its time down, shrinks it at the
 * end and makes it idle again.
 */
#include "engine/physics/fragment_pool.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Part of the loan, not added to it: one of 3 seconds shows full size for 2.6.
constexpr float SHRINK_SECONDS = 0.4f;

}  // namespace

ENGINE_REGISTER(FragmentPool);

FragmentPool& FragmentPool::Get() {
    if (const Ref<FragmentPool> pool = FindInScene<FragmentPool>()) return *pool;
    return SceneObject::Create("Fragments").AddComponent<FragmentPool>();
}

SceneObject& FragmentPool::Lend(const SceneObject& source, Ref<Transform> parent, float seconds) {
    SceneObject& object = *Take(source);
    if (parent) object.GetTransform().SetParent(parent, Keep::LOCAL_POSE);
    // A returned fragment is still shrunken, so its scale is reset, and this is done before it is
    // switched on.
    object.GetTransform().SetLocalScale(source.GetTransform().LocalScale());
    object.SetActive(true);
    _lent.push_back({source, object, seconds});
    return object;
}

Ref<SceneObject> FragmentPool::Take(const SceneObject& source) {
    const auto idle = std::ranges::find_if(_idle, [&](const Fragment& each) { return each.source == &source; });
    if (idle == _idle.end()) return Instantiate(source, {.parent = GetTransform(), .active = false});

    const Ref<SceneObject> object = idle->object;
    _idle.erase(idle);
    return object;
}

void FragmentPool::OnFrame() {
    // Emptying the list first lets the loop refill it with the fragments that stay out.
    for (Fragment& fragment : std::exchange(_lent, {})) {
        // A fragment is lost with a parent that is destroyed under it.
        if (!fragment.object || !fragment.source) continue;
        (Age(fragment) ? _lent : _idle).push_back(fragment);
    }
}

/// False when the fragment's time is up and it has been put away.
bool FragmentPool::Age(Fragment& fragment) {
    Transform& transform = fragment.object->GetTransform();
    fragment.secondsLeft -= time::Delta();
    if (fragment.secondsLeft >= SHRINK_SECONDS) return true;
    if (fragment.secondsLeft > 0) {
        // Shrinks evenly from the template's scale: with 0.3 s left it is 0.3 / 0.4 = 75% of full
        // size.
        transform.SetLocalScale(fragment.source->GetTransform().LocalScale() * fragment.secondsLeft / SHRINK_SECONDS);
        return true;
    }
    fragment.object->SetActive(false);
    transform.SetParent(GetTransform(), Keep::LOCAL_POSE);
    return false;
}

}  // namespace engine
