#include "engine/physics/collision_world.h"

#include <algorithm>
#include <tuple>

#include "engine/core/guarded.h"
#include "engine/physics/bullet_types.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// The room round a collider in the tree, and how many steps of its last motion are added ahead of it.
constexpr float ROOM = 0.15f;
constexpr float STEPS_AHEAD = 10;
/// A longer move in one step is a jump, which says nothing about the next step.
constexpr float LONGEST_MOTION = 1;
/// No transform has this version.
constexpr std::uint32_t UNMEASURED = 0;

bool Meet(Vec3 minA, Vec3 maxA, Vec3 minB, Vec3 maxB) {
    return minA.z <= maxB.z && minB.z <= maxA.z && minA.x <= maxB.x && minB.x <= maxA.x && minA.y <= maxB.y &&
           minB.y <= maxA.y;
}

btDbvtVolume Volume(Vec3 min, Vec3 max) {
    return btDbvtVolume::FromMM(ToBullet(min), ToBullet(max));
}

template <class Visit>
void Search(const btDbvt& tree, const btDbvtVolume& volume, btNodeStack& stack, Visit visit) {
    struct Visitor : btDbvt::ICollide {
        explicit Visitor(Visit& visit) : visit(visit) {}
        void Process(const btDbvtNode* leaf) override { visit(leaf->dataAsInt); }
        Visit& visit;
    } visitor(visit);
    tree.collideTVNoStackAlloc(tree.m_root, volume, stack, visitor);
}

}  // namespace

CollisionWorld& CollisionWorld::Get() {
    static CollisionWorld world;
    return world;
}

// The pose is not read here: a pool activates an object first and places it afterwards.
void CollisionWorld::Add(Collider& collider) {
    if (_freeSlots.empty()) {
        _freeSlots.push_back(static_cast<int>(_proxies.size()));
        _proxies.emplace_back();
        _watches.emplace_back();
    }
    collider._slot = _freeSlots.back();
    _freeSlots.pop_back();
    _watches[collider._slot] = {&collider.GetTransform(), &collider.Owner()};
    _proxies[collider._slot] = {&collider, ++_lastSerial};
}

void CollisionWorld::Remove(Collider& collider) {
    const int slot = std::exchange(collider._slot, Collider::NO_SLOT);
    if (slot == Collider::NO_SLOT) return;

    if (_proxies[slot].leaf) _tree.remove(_proxies[slot].leaf);
    if (_watches[slot].isQueued) std::erase(_queue, slot);
    _proxies[slot] = {};
    _watches[slot] = {};
    _freeSlots.push_back(slot);
}

void CollisionWorld::MarkChanged(const Collider& collider) {
    if (collider._slot != Collider::NO_SLOT) _watches[collider._slot].version = UNMEASURED;
}

void CollisionWorld::Measure(int slot) {
    Watch& watch = _watches[slot];
    watch.version = watch.transform->WorldVersion();
    if (!std::exchange(watch.isQueued, true)) _queue.push_back(slot);

    Proxy& proxy = _proxies[slot];
    const CollisionShape shape = proxy.collider->WorldShape();
    const Vec3 halfSize = shape.BoundsHalfSize();
    proxy.motion = proxy.leaf ? proxy.motion + shape.center - proxy.shape.center : Vec3();
    proxy.shape = shape;
    proxy.min = shape.center - halfSize;
    proxy.max = shape.center + halfSize;
    proxy.isValid = shape.IsValid();
    proxy.isTrigger = proxy.collider->IsTrigger();
}

void CollisionWorld::Sync() {
    for (int slot = 0; slot < std::ssize(_watches); ++slot) {
        const Watch& watch = _watches[slot];
        if (watch.transform && watch.transform->WorldVersion() != watch.version) Measure(slot);
    }

    // All move before any searches, or after a shift of the world they would pair with where others used to be.
    std::erase_if(_queue, [this](int slot) { return !PlaceInTree(slot); });
    for (const int slot : _queue) FindPairs(slot);
    _queue.clear();
    MergeNewPairs();
}

/// True when the collider got a new box, and so may have new neighbours.
bool CollisionWorld::PlaceInTree(int slot) {
    _watches[slot].isQueued = false;
    Proxy& proxy = _proxies[slot];
    proxy.changedInStep = _step;
    const Vec3 motion = std::exchange(proxy.motion, {});
    if (!proxy.isValid) {
        if (proxy.leaf) _tree.remove(std::exchange(proxy.leaf, nullptr));
        return false;
    }
    if (proxy.leaf && proxy.leaf->volume.Contain(Volume(proxy.min, proxy.max))) return false;

    const Vec3 ahead = LengthSquared(motion) <= LONGEST_MOTION * LONGEST_MOTION ? motion * STEPS_AHEAD : Vec3();
    btDbvtVolume room = Volume(proxy.min - ROOM + glm::min(ahead, 0.0f), proxy.max + ROOM + glm::max(ahead, 0.0f));
    if (proxy.leaf) {
        _tree.update(proxy.leaf, room);
    } else {
        proxy.leaf = _tree.insert(room, nullptr);
        proxy.leaf->dataAsInt = slot;
    }
    return true;
}

void CollisionWorld::FindPairs(int slot) {
    const Member self{_proxies[slot].serial, slot};
    Search(_tree, _proxies[slot].leaf->volume, _searchStack, [&](int otherSlot) {
        if (_watches[otherSlot].object == _watches[slot].object) return;
        const Member other{_proxies[otherSlot].serial, otherSlot};
        _newPairs.push_back({std::min(self, other), std::max(self, other)});
    });
}

void CollisionWorld::MergeNewPairs() {
    if (_newPairs.empty()) return;
    const auto key = [](const Pair& pair) { return std::tuple(pair.first.serial, pair.second.serial); };
    std::ranges::sort(_newPairs, {}, key);

    // The merge is stable, so a pair that is already known comes first and keeps its state.
    const auto firstNew = _pairs.insert(_pairs.end(), _newPairs.begin(), _newPairs.end());
    std::ranges::inplace_merge(_pairs, firstNew, {}, key);
    const auto isSame = [&key](const Pair& a, const Pair& b) { return key(a) == key(b); };
    _pairs.erase(std::unique(_pairs.begin(), _pairs.end(), isSame), _pairs.end());
    _newPairs.clear();
}

void CollisionWorld::ReportContacts() {
    _contacts.clear();
    std::size_t kept = 0;
    for (Pair& pair : _pairs) {
        if (Update(pair)) _pairs[kept++] = pair;
    }
    _pairs.resize(kept);
    ++_step;

    for (const Contact& contact : _contacts) {
        Deliver(contact.first, contact.second, contact.callback);
        Deliver(contact.second, contact.first, contact.callback);
    }
}

/// Notes the pair's contacts for this step. False when it is a pair no longer.
bool CollisionWorld::Update(Pair& pair) {
    if (!IsCurrent(pair.first) || !IsCurrent(pair.second)) return false;
    const Proxy& a = _proxies[pair.first.slot];
    const Proxy& b = _proxies[pair.second.slot];
    const bool wasTouching = pair.isTouching;
    bool isPair = true;
    if (a.changedInStep == _step || b.changedInStep == _step) {
        isPair = a.leaf && b.leaf && Intersect(a.leaf->volume, b.leaf->volume);
        pair.isTouching = isPair && Meet(a.min, a.max, b.min, b.max) && a.shape.Overlaps(b.shape);
    }

    const auto note = [&](Callback callback) { _contacts.push_back({pair.first, pair.second, callback}); };
    if (a.isTrigger || b.isTrigger) {
        if (pair.isTouching && !wasTouching) note(&Component::OnTriggerEnter);
        if (pair.isTouching) note(&Component::OnTriggerStay);
        if (wasTouching && !pair.isTouching) note(&Component::OnTriggerExit);
    } else if (pair.isTouching && !wasTouching) {
        note(&Component::OnCollisionEnter);
    }
    return isPair;
}

// Any callback may add components or switch colliders off and on, so nothing is held across one.
void CollisionWorld::Deliver(Member to, Member other, Callback callback) const {
    constexpr int FIRST_AFTER_TRANSFORM = 1;
    for (int index = FIRST_AFTER_TRANSFORM; IsCurrent(to) && IsCurrent(other); ++index) {
        const SceneObject& object = *_watches[to.slot].object;
        if (index >= object.ComponentCount()) return;
        Component& component = object.ComponentAt(index);
        Guarded(&component, [&] { (component.*callback)(*_proxies[other.slot].collider); });
    }
}

void CollisionWorld::FindSolids(Vec3 min, Vec3 max, std::vector<Member>& found) const {
    Search(_tree, Volume(min, max), _searchStack, [&](int slot) {
        const Proxy& proxy = _proxies[slot];
        if (!proxy.isTrigger && !proxy.collider->_isFalling) found.push_back({proxy.serial, slot});
    });
}

// The tree is a step behind, and updating it costs more than scanning the few colliders on a ray's layers.
std::optional<RayHit> CollisionWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    const Vec3 end = ray.At(std::min(maxDistance, std::numeric_limits<float>::max()));
    const Vec3 min = glm::min(ray.origin, end);
    const Vec3 max = glm::max(ray.origin, end);

    const Proxy* nearest = nullptr;
    float nearestDistance = maxDistance;
    for (int slot = 0; slot < std::ssize(_watches); ++slot) {
        const Watch& watch = _watches[slot];
        if (!watch.object || (layerMask >> watch.object->Layer() & 1) == 0) continue;
        if (watch.transform->WorldVersion() != watch.version) Measure(slot);

        const Proxy& proxy = _proxies[slot];
        if (!proxy.isValid || !Meet(min, max, proxy.min, proxy.max)) continue;
        const std::optional<float> distance = proxy.shape.Raycast(ray.origin, ray.direction, maxDistance);
        if (distance && (!nearest || std::tie(*distance, proxy.serial) < std::tie(nearestDistance, nearest->serial))) {
            nearest = &proxy;
            nearestDistance = *distance;
        }
    }
    if (!nearest) return std::nullopt;
    return RayHit{nearest->collider, ray.At(nearestDistance), nearestDistance};
}

}  // namespace engine
