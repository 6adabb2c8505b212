#pragma once

#include <memory>
#include <string>

#include "engine/reflection/type_info.h"

namespace VeltoEngine {

/// A value of any described type, or none. Made from a Ref, an optional or a shared pointer, it is what that holds.
/// It views the value where it lies, and keeps it alive only if it is a copy, as a property's value is.
class ReflectedValue {
public:
    ReflectedValue() = default;
    ReflectedValue(engine::Object& object) : _view(engine::ViewOf(object)), _object(object) {}
    /// From `engine::ViewOf(value)`. `keepAlive` is whatever owns the memory, if this is to share in it.
    ReflectedValue(engine::ValueView view, std::shared_ptr<void> keepAlive = nullptr);

    /// A new value of that type, as its default constructor leaves it.
    static std::shared_ptr<void> Create(const engine::TypeInfo& type);

    explicit operator bool() const { return static_cast<bool>(_view); }
    /// Throws for none.
    const engine::TypeInfo& Type() const;
    void* Data() const { return _view.data; }
    /// The value if it is exactly a T, else null.
    template <class T>
    T* As() const {
        return _view.As<T>();
    }
    /// The object that this value is, or null for a plain value.
    engine::Object* _pObject() const { return _object.Get(); }
    /// A plain value's text, an object's name, or else the name of the type.
    std::string ToString() const;

    /// A field or element of this value, which keeps alive what this one does.
    ReflectedValue Inner(engine::ValueView part) const { return {part, _keepAlive}; }

    /// A copy of this value as a `type`: its own, or one that holds or refers to it. None gives the type's default.
    /// Throws std::invalid_argument for any other type.
    std::shared_ptr<void> CopyAs(const engine::TypeInfo& type) const;
    /// Overwrites `slot` with such a copy. This value may lie within the slot.
    void AssignTo(engine::ValueView slot) const;

private:
    engine::ValueView _view;
    engine::Ref<engine::Object> _object;
    std::shared_ptr<void> _keepAlive;
};

/// The type that a Ref, optional or shared pointer holds; any other type itself.
const engine::TypeInfo& HeldType(const engine::TypeInfo& type);

}  // namespace VeltoEngine
