/*
 * Keeps the local pose as the source and works out the world pose from it only when that is read.
 * The setters end in Invalidate, which marks the transform and those below it stale; the next read
 * runs Refresh, which brings the parent up to date first. Changes of parent go through Detach and
 * Attach, which edit the parent's child list or a root list of World, and SetParent then lets
 * World make the callbacks.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

/// `value / scale`, with 0 on an axis that is scaled to nothing.
Vec3 Unscale(Vec3 value, Vec3 scale) {
    for (int axis = 0; axis < 3; ++axis) value[axis] = scale[axis] == 0 ? 0 : value[axis] / scale[axis];
    return value;
}

}  // namespace

ENGINE_REGISTER(Transform);

void Transform::SetLocalPosition(Vec3 position) {
    _position = position;
    Invalidate();
}

void Transform::SetLocalRotation(Quat rotation) {
    // Kept at unit length because its conjugate then serves as its inverse in SetRotation,
    // WorldToLocal and InverseTransformPoint.
    _rotation = glm::normalize(rotation);
    Invalidate();
}

void Transform::SetLocalScale(Vec3 scale) {
    _scale = scale;
    Invalidate();
}

void Transform::SetLocalPose(Vec3 position, Quat rotation, Vec3 scale) {
    _position = position;
    _scale = scale;
    SetLocalRotation(rotation);
}

Quat Transform::Rotation() const {
    if (_isStale) Refresh();
    return _worldRotation;
}

Vec3 Transform::WorldScale() const {
    return _parent ? _parent->WorldScale() * _scale : _scale;
}

void Transform::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quat rotation) {
    SetLocalRotation(_parent ? glm::conjugate(_parent->Rotation()) * rotation : rotation);
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    const Vec3 direction = Normalized(target - Position());
    if (direction != Vec3(0)) SetRotation(LookRotation(direction, up));
}

Mat4 Transform::WorldToLocal() const {
    const Mat4 fromParent = Compose({}, {}, Unscale(Vec3(1), _scale)) *
                            Compose({}, glm::conjugate(_rotation), Vec3(1)) * Compose(-_position, {}, Vec3(1));
    return _parent ? fromParent * _parent->WorldToLocal() : fromParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    // A root at (1, 0, 0), unturned and scaled by 2, takes the world point (5, 0, 0) to (4, 0, 0)
    // and then to (2, 0, 0).
    return Unscale(glm::conjugate(_rotation) * (inParent - _position), _scale);
}

// Below a stale transform all are stale, so moving a big tree again and again only visits what was read meanwhile.
void Transform::Invalidate() {
    if (std::exchange(_isStale, true)) return;
    for (Transform* child : _children) child->Invalidate();
}

void Transform::Refresh() const {
    _localToWorld = Compose(_position, _rotation, _scale);
    _worldRotation = _rotation;
    if (_parent) {
        // LocalToWorld() refreshes a stale parent, so the next line may read the parent's
        // _worldRotation directly. It also keeps a fresh transform from having a stale one above
        // it, the rule that lets Invalidate stop early.
        _localToWorld = _parent->LocalToWorld() * _localToWorld;
        _worldRotation = _parent->_worldRotation * _rotation;
    }
    _isStale = false;
    // Counts refreshes, not writes: three writes between two reads add 1.
    if (++_worldVersion == 0) _worldVersion = 1;
}

void Transform::SetParent(Ref<Transform> parent, Keep keep) {
    if (parent == _parent || !IsAlive()) return;
    if (parent && (parent->IsUnder(*this) || parent->Owner().IsTemplate() != Owner().IsTemplate())) {
        LogError("{} cannot become a child of {}", Owner().Path(), parent->Owner().Path());
        return;
    }

    // Read before the move, because Attach makes the cached pose stale and the old parent is then
    // no longer known.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    Detach();
    Attach(parent.Get());
    if (keep == Keep::WORLD_POSE) {
        SetPosition(position);
        SetRotation(rotation);
        SetLocalScale(parent ? Unscale(scale, parent->WorldScale()) : scale);
    }
    detail::World::Get().ReportNewParent(Owner());
    detail::World::Get().RefreshActivity(Owner());
}

std::vector<Transform*>& Transform::Siblings() const {
    // The list follows from _parent and the template flag as they stand now, so Attach must set
    // _parent before it asks, and Detach may clear it only afterwards.
    return _parent ? _parent->_children : detail::World::Get().Roots(Owner().IsTemplate());
}

void Transform::Attach(Transform* parent) {
    _parent = parent;
    Siblings().push_back(this);
    Invalidate();
}

void Transform::Detach() {
    std::erase(Siblings(), this);
    _parent = nullptr;
}

Transform& Transform::Root() {
    return _parent ? _parent->Root() : *this;
}

bool Transform::IsUnder(const Transform& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsUnder(ancestor));
}

Ref<Transform> Transform::Find(std::string_view path) {
    if (path.empty()) return this;
    const std::string_view step = path.substr(0, path.find('/'));
    // The last step has no '/' behind it: for "hand" the start 5 is cut to 4, which leaves an
    // empty rest, and that ends the search at the child.
    const std::string_view rest = path.substr(std::min(step.size() + 1, path.size()));
    if (step == ".") return Find(rest);
    if (step == "..") return _parent ? _parent->Find(rest) : nullptr;
    const auto child = std::ranges::find(_children, step, &Transform::Name);
    return child == _children.end() ? nullptr : (*child)->Find(rest);
}

int Transform::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& siblings = Siblings();
    // Taken out first, so that the index is a place in the final order: moving a to 9 in [a, b, c]
    // clamps to 2 and gives [b, c, a]. One that is in no list, as after Detach, must not be put
    // back.
    if (std::erase(siblings, this) == 0) return;
    siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), this);
}

}  // namespace engine
