#pragma once

#include <map>
#include <string>

#include "engine/reflection/type_info.h"
#include "engine/scene/scene_object.h"

/// Makes its object, or one component, findable by name from anywhere. The first to take a name keeps it.
class SceneObjectReference : public engine::Component {
public:
    const std::string& _pName() const { return _nameOverride.empty() ? Name() : _nameOverride; }

    static engine::Ref<engine::SceneObject> FindGameObject(std::string_view name);

    /// The named reference's component if it is a T, else the first T on its object.
    template <class T>
    static engine::Ref<T> FindComponent(std::string_view name) {
        const engine::Ref<SceneObjectReference> ref = Find(name);
        if (!ref) return nullptr;
        const engine::Ref<T> chosen = ref->_component.As<T>();
        return chosen ? chosen : ref->GetComponent<T>();
    }

    static void RegisterReference(SceneObjectReference& ref);
    static void UnregisterReference(SceneObjectReference& ref);
    static bool DoesReferenceMatchType(const SceneObjectReference& ref, const engine::TypeInfo& type);
    static bool DoesReferenceExactlyMatchType(const SceneObjectReference& ref, const engine::TypeInfo& type);

private:
    void OnCreate() override { RegisterReference(*this); }
    void OnDestroy() override { UnregisterReference(*this); }
    const engine::TypeInfo& ReferencedType() const { return _component ? _component->Type() : Owner().Type(); }
    static engine::Ref<SceneObjectReference> Find(std::string_view name);

    static inline std::map<std::string, engine::Ref<SceneObjectReference>, std::less<>> _sReferencesDict;
    std::string _nameOverride;
    engine::Ref<engine::Component> _component;

    BOOST_DESCRIBE_CLASS(SceneObjectReference, (engine::Component), (), (), (_nameOverride, _component))
};
