#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "engine/core/object.h"

namespace engine {

/// Thrown by going through an empty Ref. The engine catches it at the callback's edge and goes on with the frame.
class EmptyRefError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

namespace detail {
[[noreturn]] void ThrowEmptyRef(const std::type_info& pointerType);
}

/// A weak reference, which reads as none once its object is destroyed. T is a class derived from Object, or an
/// interface that one implements, and may be merely declared where the Ref is only stored, copied or tested.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T& target) : Ref(&target) {}
    Ref(T* target) : _pointer(target), _handle(HandleOf(target)) {}

    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : _pointer(other.Get()), _handle(other._handle) {}

    /// The object, or null. Never keep the pointer across a frame.
    T* Get() const { return detail::IsAlive(_handle) ? _pointer : nullptr; }
    explicit operator bool() const { return detail::IsAlive(_handle); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!*this) detail::ThrowEmptyRef(typeid(T*));
        return *_pointer;
    }

    /// The same object as another class or interface, or none if it is not one.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    // All empty references are equal, whatever they once pointed at.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    template <class>
    friend class Ref;

    static detail::Handle HandleOf(T* target) {
        const Object* object = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);
        }
        return object ? object->_handle : detail::Handle{};
    }

    T* _pointer = nullptr;
    detail::Handle _handle;
};

}  // namespace engine
