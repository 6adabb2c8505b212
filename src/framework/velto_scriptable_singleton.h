#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "framework/velto_mono_singleton.h"

/// Lists, in a scene, the single assets that are not in the resources folder.
class VeltoScriptableObjectReference : public VeltoMonoSingleton<VeltoScriptableObjectReference> {
public:
    using Assets = std::vector<engine::Ref<engine::Asset>>;

    /// Hands the list over: a second call gives an empty one.
    static Assets GetAllScriptableObjects();

    template <class T>
    static engine::Ref<T> GetScriptableObject() {
        if (!_scriptableObjectsArray) _scriptableObjectsArray = GetAllScriptableObjects();
        for (const auto asset : *_scriptableObjectsArray) {
            if (const auto match = asset.template As<T>()) return match;
        }
        return nullptr;
    }

private:
    void OnDestroy() override;

    static inline std::optional<Assets> _scriptableObjectsArray;
    Assets _scriptableObjects;

    BOOST_DESCRIBE_CLASS(VeltoScriptableObjectReference, (VeltoMonoSingleton<VeltoScriptableObjectReference>), (), (),
                         (_scriptableObjects))
};

/// Base of an asset of which there is one, named after its class.
template <class T>
class VeltoScriptableSingleton : public engine::Asset {
public:
    static bool _pExists() { return static_cast<bool>(_instance); }

    /// Never none: a missing asset is replaced by an empty one, with a warning.
    static engine::Ref<T> _pInstance() {
        if (_instance) return _instance;
        _instance = engine::LoadResource<T>(engine::TypeName(typeid(T)));
        if (!_instance) _instance = VeltoScriptableObjectReference::GetScriptableObject<T>();
        if (!_instance) _instance = CreateStandIn();
        static_cast<VeltoScriptableSingleton&>(*_instance).Initialise();
        return _instance;
    }

protected:
    /// Called each time the instance had to be loaded or created.
    virtual void Initialise() {}

private:
    static T& CreateStandIn() {
        engine::LogWarning(
            "VeltoScriptableSingleton instance of type [{}] couldn't be found. Does it exist? Is it in a Resources "
            "folder, or has it been added to the VeltoScriptableObjectReference?",
            engine::FullTypeName(typeid(T)));
        static T standIn;
        return standIn;
    }

    static inline engine::Ref<T> _instance;
};
