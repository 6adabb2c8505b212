#pragma once

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/reflection/type_info.h"
#include "engine/scene/scene.h"

/// Base of a component of which there is one. An override of OnCreate or OnDestroy must call this class's.
template <class T>
class VeltoMonoSingleton : public engine::Component {
public:
    /// The instance: found in the scene, copied from the resource of its name, or made. None once it has been
    /// destroyed, unless it allowed that.
    static engine::Ref<T> _pInstance() {
        if (_hasBeenFinalDestroyed || _instance) return _instance;
        _instance = FindOrCreate();
        if (_hasBeenInitialised) return _instance;
        if (Base()._isAutoInitialise) {
            Base().Initialise();
        } else {
            engine::LogError("{} was not initialised before it's instance was accessed!",
                             engine::FullTypeName(typeid(T)));
        }
        return _instance;
    }

    /// Never creates anything.
    static bool _pExists() { return static_cast<bool>(_instance); }
    static bool _pIsInitialised() { return _pExists() && _hasBeenInitialised; }

    void Initialise() {
        OnInitialise();
        _hasBeenInitialised = true;
    }

protected:
    virtual void OnInitialise() {}
    /// Asked of the instance when another is created: true spares the newcomer's object.
    virtual bool OnResolveSingletonConflict(T& /*newInstance*/) { return false; }

    void OnCreate() override {
        T& self = static_cast<T&>(*this);
        if (_dontDestroyOnLoad) Owner().KeepAcrossLoads();
        if (!_instance && !_hasBeenFinalDestroyed) {
            _instance = self;
            if (_isAutoInitialise && !_hasBeenInitialised) Initialise();
        } else if (_instance != &self && !(_instance && Base().OnResolveSingletonConflict(self))) {
            engine::Destroy(Owner());
        }
    }

    void OnDestroy() override {
        if (_instance != static_cast<T*>(this)) return;
        _instance = nullptr;
        _hasBeenFinalDestroyed = !_allowBeingDestroyed;
        _hasBeenInitialised = false;
    }

    bool _dontDestroyOnLoad = true;
    bool _isAutoInitialise = true;
    bool _allowBeingDestroyed = false;

private:
    static VeltoMonoSingleton& Base() { return *_instance; }

    static engine::Ref<T> FindOrCreate() {
        if (const auto found = engine::FindInScene<T>()) return found;
        if (const auto resource = engine::LoadResource<T>(engine::TypeName(typeid(T)))) {
            return engine::Instantiate(*resource);
        }
        return engine::SceneObject::Create(engine::FullTypeName(typeid(T))).AddComponent<T>();
    }

    static inline engine::Ref<T> _instance;
    static inline bool _hasBeenInitialised = false;
    static inline bool _hasBeenFinalDestroyed = false;

    BOOST_DESCRIBE_CLASS(VeltoMonoSingleton, (engine::Component), (),
                         (_dontDestroyOnLoad, _isAutoInitialise, _allowBeingDestroyed), ())
};
