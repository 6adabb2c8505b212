#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/content_node.h"
#include "engine/scene/scene_object.h"

// Content by name: a file's path under the content folder without ".yaml", plus "#entry" for one asset in a file
// of many. Each file is parsed once, on first use. A mistake logs one error with file and line, and gives none.
namespace engine {

namespace detail {
Ref<Asset> LoadAsset(std::string_view name, const std::type_info& wanted, bool (*fits)(Asset&));
Ref<Object> LoadResource(std::string_view name);
}  // namespace detail

template <std::derived_from<Asset> T>
Ref<T> LoadAsset(std::string_view name) {
    const auto fits = [](Asset& asset) { return dynamic_cast<T*>(&asset) != nullptr; };
    return detail::LoadAsset(name, typeid(T), fits).template As<T>();
}

/// The root of a template: an object outside the scene, for Instantiate to copy.
Ref<SceneObject> LoadTemplate(std::string_view name);

/// An asset, template or template root's component from the resources folder. It may be absent, which logs nothing.
template <class T>
Ref<T> LoadResource(std::string_view name) {
    const Ref<Object> found = detail::LoadResource(name);
    if (const Ref<SceneObject> root = found.As<SceneObject>(); root && !found.As<T>()) return root->GetComponent<T>();
    return found.As<T>();
}

/// The text of "<name>.txt" among the resources, which the build may also have generated.
std::optional<std::string> LoadTextResource(std::string_view name);

/// The parsed file, for formats that read it themselves. Throws ContentError.
const ContentNode& LoadContent(std::string_view name);
/// Where a file of that relative path lies among the content folders.
std::optional<std::filesystem::path> FindContentFile(std::string_view relativePath);
/// What a mistake of content says of a file that is there, but that the player may not read, as in an install unpacked
/// with a umask that leaves its folders to their owner.
inline constexpr std::string_view UNREADABLE_CONTENT = "cannot be read by this user";
/// The mistake's words for a content file that cannot be used: one that is there but that this user may not read,
/// naming the step on the way that shuts it out, or else one that is not there.
std::string WhyContentFileFails(std::string_view relativePath);
/// The names of the YAML files in a folder of the content and below it, sorted. "" lists them all.
std::vector<std::string> ListContent(std::string_view folder);
/// Loads a file of any kind, without adding anything to the scene. False, after one error, if it has a mistake.
bool CheckContent(std::string_view name);

/// Every asset loaded so far, in order of loading.
std::vector<Ref<Asset>> LoadedAssets();

}  // namespace engine
