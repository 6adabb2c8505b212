#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct TypeInfo;

namespace detail {

/// Names one life of one slot in the table of live objects. The zero handle names nothing.
struct Handle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool operator==(const Handle&) const = default;
};

/// The current generation of every slot.
extern const std::uint32_t* generations;

inline bool IsAlive(Handle handle) {
    return generations[handle.slot] == handle.generation;
}

}  // namespace detail

/// Base of everything that a Ref can point at or that can own an event subscription: scene objects, components,
/// assets, and any plain class that wants either.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique for the run and rising in order of creation, so it is a safe sort key where an address is not.
    std::int32_t Id() const { return _id; }
    /// False once destroyed. A destroyed scene object's memory lasts until the end of the frame.
    bool IsAlive() const { return detail::IsAlive(_handle); }
    /// The description of the most derived class. It has only a name unless that class is registered.
    const TypeInfo& Type() const;
    /// How log lines name this object.
    virtual std::string ToString() const;

protected:
    /// Empties every Ref to this object.
    void Expire();

private:
    template <class>
    friend class Ref;

    detail::Handle _handle;
    std::int32_t _id;
    mutable const TypeInfo* _type = nullptr;
};

/// How many objects are alive now, of every kind: scene objects, components, assets and the rest.
int LiveObjectCount();

}  // namespace engine
