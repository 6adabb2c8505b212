/*
 * Keeps a static map from names to reference components, which enter it when created and leave it
 * when destroyed. Lookups by name go through Find(), which gives null for a name that is empty or
 * unknown.
 */
#include "framework/scenes/scene_object_reference.h"

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"

namespace {

constexpr std::string_view LOG_TAG = "[SceneObjectReference] ";

}  // namespace

ENGINE_REGISTER(SceneObjectReference);

engine::Ref<SceneObjectReference> SceneObjectReference::Find(std::string_view name) {
    const auto found = _sReferencesDict.find(name);
    return name.empty() || found == _sReferencesDict.end() ? nullptr : found->second;
}

engine::Ref<engine::SceneObject> SceneObjectReference::FindGameObject(std::string_view name) {
    const auto ref = Find(name);
    return ref ? &ref->Owner() : nullptr;
}

void SceneObjectReference::RegisterReference(SceneObjectReference& ref) {
    // Indexing adds an empty entry for a new name, which is then filled. An entry whose reference
    // is empty counts as free and is taken over.
    engine::Ref<SceneObjectReference>& entry = _sReferencesDict[ref._pName()];
    if (entry) return engine::LogError("{}Already registered reference named '{}'", LOG_TAG, ref._pName());
    entry = ref;
}

void SceneObjectReference::UnregisterReference(SceneObjectReference& ref) {
    // A component refused as a duplicate also comes through here, so the entry is erased only if
    // it holds this very component. The name is worked out afresh, so it has to match the one used
    // at registration.
    const auto entry = _sReferencesDict.find(ref._pName());
    if (entry == _sReferencesDict.end()) {
        engine::LogWarning("{}Reference named '{}' not registered", LOG_TAG, ref._pName());
    } else if (entry->second == &ref) {
        _sReferencesDict.erase(entry);
    }
}

bool SceneObjectReference::DoesReferenceMatchType(const SceneObjectReference& ref, const engine::TypeInfo& type) {
    return ref.ReferencedType().IsA(type);
}

bool SceneObjectReference::DoesReferenceExactlyMatchType(const SceneObjectReference& ref,
                                                         const engine::TypeInfo& type) {
    // Compares the ids themselves, not the pointers to them.
    return *ref.ReferencedType().id == *type.id;
}
