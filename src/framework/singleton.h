#pragma once

#include "engine/core/log.h"
#include "engine/reflection/type_info.h"

namespace VeltoEngine {

/// A slot for at most one instance, which only that instance can vacate.
template <class T>
class Singleton {
public:
    engine::Ref<T> _pInstance() const { return _instance; }
    void _pInstance(engine::Ref<T> value) { value ? Set(value) : Unset(_instance); }
    bool _pExists() const { return static_cast<bool>(_instance); }

    bool Set(engine::Ref<T> inst) { return Set(_instance, inst); }
    bool Unset(engine::Ref<T> inst) { return Unset(_instance, inst); }

    /// False when the slot is taken.
    static bool Set(engine::Ref<T>& instanceRef, engine::Ref<T> inst) {
        if (!inst || instanceRef) return false;
        instanceRef = inst;
        return true;
    }

    /// False when `inst` is not the one in the slot.
    static bool Unset(engine::Ref<T>& instanceRef, engine::Ref<T> inst) {
        if (!inst || instanceRef != inst) return false;
        instanceRef = nullptr;
        return true;
    }

private:
    engine::Ref<T> _instance;
};

}  // namespace VeltoEngine

/// One registered instance for each type. The latest registration wins.
template <class T>
class Facades {
public:
    static void Register(engine::Ref<T> instance) {
        if (instance && _instance) {
            engine::LogWarning("Overwritten pre-existing singleton reference for {}", engine::FullTypeName(typeid(T)));
        }
        _instance = instance;
    }

    static engine::Ref<T> Instance() { return _instance; }

private:
    static inline engine::Ref<T> _instance;
};
