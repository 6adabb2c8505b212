#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/math/color.h"
#include "engine/net/web_request.h"
#include "engine/scene/scene_object.h"

// Helpers on objects, components, types and texts. A SceneMember is a scene object or any component on it.
namespace Extensions {

inline constexpr const char* LOG_TAG = "[JsonExtensions] ";

namespace detail {
engine::Ref<engine::SceneObject> LoadPrefab(std::string_view name);
engine::SceneObject& CopyToScene(const engine::SceneObject& prefab);
void ReportMissingComponent(const engine::SceneObject& obj, const std::type_info& type);
}  // namespace detail

/// The object's component of that type, added if it has none. Only an added one is shown to `onNewComponent`.
template <class ComponentT>
ComponentT& EnsureComponent(const engine::SceneMember& obj,
                            const std::function<void(ComponentT&)>& onNewComponent = {}) {
    if (const auto existing = obj.GetComponent<ComponentT>()) return *existing;
    ComponentT& added = obj.Owner().AddComponent<ComponentT>();
    if (onNewComponent) onNewComponent(added);
    return added;
}

/// Copies a template into the scene. When the copy lacks the component, that is logged and the copy stays.
template <class TComponentToReturn>
engine::Ref<TComponentToReturn> Instantiate(const engine::SceneObject& prefab) {
    const engine::SceneObject& copy = detail::CopyToScene(prefab);
    const auto component = copy.GetComponent<TComponentToReturn>();
    if (!component) detail::ReportMissingComponent(copy, typeid(TComponentToReturn));
    return component;
}

/// The same for a template among the resources. None, after an error, when there is no such template.
template <class TComponentToReturn>
engine::Ref<TComponentToReturn> Instantiate(std::string_view name) {
    const auto prefab = detail::LoadPrefab(name);
    return prefab ? Instantiate<TComponentToReturn>(*prefab) : nullptr;
}

/// Destroys the object at the end of the frame, and clears the caller's reference now.
void hardDestroyGameObject(engine::Ref<engine::SceneObject>& objectToDestroy);

/// "/Menu/Page": every name from the root down, each after a separator.
std::string GetFullName(const engine::SceneMember& gob, char separator = '/');

/// Both reach inactive descendants too.
void SetLayerRecursively(engine::SceneObject& targ, int layer);
void SetTagRecursively(engine::SceneObject& targ, const std::string& tag);

/// Tries the direct children first, then each child's subtree in turn. `name` may be a path.
engine::Ref<engine::Transform> FindChildDeep(engine::Transform& targ, std::string_view name);

/// Whether `type` is a base class of `target`. The type itself and its interfaces do not count.
bool Is(const engine::TypeInfo& target, const engine::TypeInfo& type);

/// "#RRGGBB". Channels are truncated and not clamped.
std::string ToRGBHash(engine::Color colour);
/// Escapes the angle brackets, so that markup shows as it is written.
std::string PrintFormatXML(std::string_view xml);

/// A form post, not yet sent.
engine::WebRequest HttpPost(std::string url, const engine::FormFields& post);

}  // namespace Extensions
