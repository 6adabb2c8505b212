#pragma once

// Private to engine/physics.

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/physics.h"

namespace engine {

/// Every enabled collider: which of them touch, and what a ray hits.
///
/// Each collider has a roomy box in Bullet's tree, and two whose roomy boxes meet are a pair. So the tree is searched
/// only for a collider that has left its box, and a pair is tested only when one of its colliders has moved.
class CollisionWorld {
public:
    /// An enabled collider. A new serial is given at each enabling, and orders whatever must be repeatable.
    struct Member {
        std::uint64_t serial = 0;
        int slot = 0;

        bool operator==(const Member&) const = default;
        // Written out: clang-tidy 14 reads a defaulted operator<=> as comparing a pointer with 0.
        auto operator<=>(const Member& other) const {
            return std::tie(serial, slot) <=> std::tie(other.serial, other.slot);
        }
    };

    static CollisionWorld& Get();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkChanged(const Collider& collider);

    /// Reads the transforms that have changed.
    void Sync();
    /// Calls the components of the colliders that touch or have just parted. Needs a Sync first.
    void ReportContacts();

    /// Appends the solid colliders, falling ones aside, that may lie in a box. Needs a Sync first.
    void FindSolids(Vec3 min, Vec3 max, std::vector<Member>& found) const;
    const CollisionShape& ShapeOf(Member member) const { return _proxies[member.slot].shape; }

    std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask);

private:
    /// The little that every step and every ray reads of every collider. A free slot has no transform.
    struct Watch {
        const Transform* transform = nullptr;
        const SceneObject* object = nullptr;
        std::uint32_t version = 0;
        bool isQueued = false;
    };

    struct Proxy {
        Collider* collider = nullptr;
        std::uint64_t serial = 0;
        CollisionShape shape;
        Vec3 min;
        Vec3 max;
        Vec3 motion;
        bool isValid = false;
        bool isTrigger = false;
        std::uint64_t changedInStep = 0;
        btDbvtNode* leaf = nullptr;
    };

    struct Pair {
        Member first;
        Member second;
        bool isTouching = false;
    };

    using Callback = void (Component::*)(Collider&);

    struct Contact {
        Member first;
        Member second;
        Callback callback;
    };

    void Measure(int slot);
    bool PlaceInTree(int slot);
    void FindPairs(int slot);
    void MergeNewPairs();
    bool Update(Pair& pair);
    void Deliver(Member to, Member other, Callback callback) const;
    bool IsCurrent(Member member) const { return _proxies[member.slot].serial == member.serial; }

    std::vector<Watch> _watches;
    std::vector<Proxy> _proxies;
    std::vector<int> _freeSlots;
    /// Measured, but not yet shown to the tree.
    std::vector<int> _queue;
    btDbvt _tree;
    mutable btNodeStack _searchStack;
    /// Sorted by their serials.
    std::vector<Pair> _pairs;
    std::vector<Pair> _newPairs;
    std::vector<Contact> _contacts;
    std::uint64_t _lastSerial = 0;
    std::uint64_t _step = 1;
};

}  // namespace engine
