#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

/// Which pose an object keeps when it gets a new parent.
enum class Keep { WORLD_POSE, LOCAL_POSE };

/// An object's pose and its place in the hierarchy. Every scene object has one, as its first component.
/// Names without "Local" are in world space.
class Transform final : public Component {
public:
    Vec3 LocalPosition() const { return _position; }
    Quat LocalRotation() const { return _rotation; }
    Vec3 LocalScale() const { return _scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalPose(Vec3 position, Quat rotation, Vec3 scale);

    Vec3 Position() const { return LocalToWorld()[3]; }
    Quat Rotation() const;
    /// The product of the scales up the hierarchy: exact unless a rotated child is scaled unevenly from above.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);

    Vec3 Right() const { return Rotation() * RIGHT; }
    Vec3 Up() const { return Rotation() * UP; }
    Vec3 Forward() const { return Rotation() * FORWARD; }

    void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    /// Turns about the object's own axes.
    void RotateLocal(Quat turn) { SetLocalRotation(_rotation * turn); }
    /// Turns about the world's axes.
    void RotateWorld(Quat turn) { SetRotation(turn * Rotation()); }
    /// Does nothing when the target is where the object is.
    void LookAt(Vec3 target, Vec3 up = UP);

    const Mat4& LocalToWorld() const {
        if (_isStale) Refresh();
        return _localToWorld;
    }
    /// An axis that is scaled to nothing maps to 0.
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const { return engine::TransformPoint(LocalToWorld(), local); }
    Vec3 InverseTransformPoint(Vec3 world) const;

    /// Changes whenever the world pose may have: by a write here or above, or by a new parent. Never 0.
    std::uint32_t WorldVersion() const {
        if (_isStale) Refresh();
        return _worldVersion;
    }

    Ref<Transform> Parent() const { return _parent; }
    /// None makes the object a root. The object becomes the last child; a loop is refused with an error.
    void SetParent(Ref<Transform> parent, Keep keep = Keep::WORLD_POSE);
    Transform& Root();
    /// True for the transform itself too.
    bool IsUnder(const Transform& ancestor) const;

    int ChildCount() const { return static_cast<int>(_children.size()); }
    /// Throws when out of range.
    Transform& Child(int index) const { return *_children.at(index); }
    /// A snapshot, safe to walk while the hierarchy changes.
    std::vector<Ref<Transform>> Children() const { return {_children.begin(), _children.end()}; }
    /// Follows names separated by '/', where ".." is the parent. Finds inactive objects too.
    Ref<Transform> Find(std::string_view path);
    int SiblingIndex() const;
    /// Clamped to the siblings there are.
    void SetSiblingIndex(int index);

private:
    friend class SceneMember;
    friend class SceneObject;
    friend class detail::Cloner;
    friend class detail::World;

    void Invalidate();
    void Refresh() const;
    std::vector<Transform*>& Siblings() const;
    void Attach(Transform* parent);
    void Detach();

    Vec3 _position;
    Quat _rotation;
    Vec3 _scale{1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    mutable Mat4 _localToWorld;
    mutable Quat _worldRotation;
    mutable std::uint32_t _worldVersion = 0;
    mutable bool _isStale = true;

    BOOST_DESCRIBE_CLASS(Transform, (Component), (), (), (_position, _rotation, _scale))
};

}  // namespace engine
