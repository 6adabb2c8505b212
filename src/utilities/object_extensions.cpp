#include "utilities/object_extensions.h"

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/reflection/type_info.h"
#include "engine/scene/scene.h"
#include "engine/text/string_helpers.h"

namespace Extensions {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;

namespace {

std::vector<Ref<Transform>> WholeTree(const SceneObject& root) {
    return root.GetComponentsInChildren<Transform>(engine::Inactive::INCLUDE);
}

}  // namespace

Ref<SceneObject> detail::LoadPrefab(std::string_view name) {
    const Ref<SceneObject> prefab = engine::LoadResource<SceneObject>(name);
    if (!prefab) engine::LogError("Couldn't load prefab \"{}\" from resources", name);
    return prefab;
}

SceneObject& detail::CopyToScene(const SceneObject& prefab) {
    const Transform& source = prefab.GetTransform();
    return *engine::Instantiate(prefab, {.position = source.Position(), .rotation = source.Rotation()});
}

void detail::ReportMissingComponent(const SceneObject& obj, const std::type_info& type) {
    engine::LogError("Object \"{}\" does not have component \"{}\" attached", obj.ToString(),
                     engine::FullTypeName(type));
}

void hardDestroyGameObject(Ref<SceneObject>& objectToDestroy) {
    engine::Destroy(std::exchange(objectToDestroy, nullptr));
}

std::string GetFullName(const engine::SceneMember& gob, char separator) {
    const Ref<Transform> parent = gob.GetTransform().Parent();
    return (parent ? GetFullName(*parent, separator) : "") + separator + gob.Name();
}

void SetLayerRecursively(SceneObject& targ, int layer) {
    if (layer < 0 || layer >= SceneObject::LAYER_COUNT) engine::LogMessage("Layer: {}", layer);
    for (const auto& transform : WholeTree(targ)) transform->Owner().SetLayer(layer);
}

void SetTagRecursively(SceneObject& targ, const std::string& tag) {
    for (const auto& transform : WholeTree(targ)) transform->Owner().SetTag(tag);
}

Ref<Transform> FindChildDeep(Transform& targ, std::string_view name) {
    Ref<Transform> found = targ.Find(name);
    for (int i = 0; !found && i < targ.ChildCount(); ++i) found = FindChildDeep(targ.Child(i), name);
    return found;
}

bool Is(const engine::TypeInfo& target, const engine::TypeInfo& type) {
    return &target != &type && target.IsA(type);
}

std::string ToRGBHash(engine::Color colour) {
    const auto level = [](float channel) { return static_cast<unsigned>(engine::ToInt(channel * 255)); };
    return fmt::format("#{:02X}{:02X}{:02X}", level(colour.r), level(colour.g), level(colour.b));
}

std::string PrintFormatXML(std::string_view xml) {
    return engine::ReplaceAll(engine::ReplaceAll(xml, "<", "&lt;"), ">", "&gt;");
}

engine::WebRequest HttpPost(std::string url, const engine::FormFields& post) {
    return engine::WebRequest::PostForm(std::move(url), post);
}

}  // namespace Extensions
