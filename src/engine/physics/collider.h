#pragma once

#include "engine/math/shapes.h"
#include "engine/physics/collision_shape.h"
#include "engine/scene/component.h"

namespace engine {

/// A volume that rays hit and that reports contacts. It follows its transform and needs no rigid body.
/// Its layer and tag are those of its own object.
class Collider : public Component {
public:
    /// A trigger reports what enters, stays in and leaves it, and falling bodies pass through it.
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);

    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);

    /// Both are up to date, whether or not the collider is enabled.
    CollisionShape WorldShape() const;
    Bounds WorldBounds() const;

protected:
    void OnShapeChanged() const;

private:
    friend class CollisionWorld;
    friend class RigidBody;

    static constexpr int NO_SLOT = -1;

    /// Sets the shape's core and radius for an object of that world scale, which is not negative.
    virtual void Measure(CollisionShape& shape, Vec3 scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    Vec3 _center;
    bool _isTrigger = false;

    int _slot = NO_SLOT;
    bool _isFalling = false;

    BOOST_DESCRIBE_CLASS(Collider, (Component), (), (), (_center, _isTrigger))
};

class BoxCollider : public Collider {
public:
    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size);

    /// Wraps the box round what this object and its descendants draw. With nothing drawn it stays as it is.
    void FitToMesh();

private:
    void Measure(CollisionShape& shape, Vec3 scale) const override;

    Vec3 _size{1};

    BOOST_DESCRIBE_CLASS(BoxCollider, (Collider), (), (), (_size))
};

/// Scaled by its object's largest axis.
class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    void Measure(CollisionShape& shape, Vec3 scale) const override;

    float _radius = 0.5f;

    BOOST_DESCRIBE_CLASS(SphereCollider, (Collider), (), (), (_radius))
};

/// Stands along its object's y axis. The height includes both round ends.
class CapsuleCollider : public Collider {
private:
    void Measure(CollisionShape& shape, Vec3 scale) const override;

    float _radius = 0.5f;
    float _height = 2;

    BOOST_DESCRIBE_CLASS(CapsuleCollider, (Collider), (), (), (_radius, _height))
};

}  // namespace engine
