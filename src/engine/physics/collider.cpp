/*
 * Turns a collider's own measures and its object's transform into a world-space shape. Setters
 * store a value and call OnShapeChanged, which makes CollisionWorld measure the collider again
 * later through WorldShape; that sets the pose and leaves core and radius to the derived class's
 * Measure. Enabling and disabling add the collider to that world and remove it.
 */
#include "engine/physics/collider.h"

#include "engine/physics/collision_world.h"
#include "engine/reflection/type_of.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"

namespace engine {

ENGINE_REGISTER(BoxCollider);
ENGINE_REGISTER(SphereCollider);
ENGINE_REGISTER(CapsuleCollider);

void Collider::SetTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    OnShapeChanged();
}

void Collider::SetCenter(Vec3 center) {
    _center = center;
    OnShapeChanged();
}

CollisionShape Collider::WorldShape() const {
    const Transform& transform = GetTransform();
    const Mat4& matrix = transform.LocalToWorld();
    CollisionShape shape{engine::TransformPoint(matrix, _center), transform.Rotation()};
    // The lengths of the matrix columns are the scales along the object's axes; a mirrored axis of
    // -2 counts as 2.
    Measure(shape, {glm::length(Vec3(matrix[0])), glm::length(Vec3(matrix[1])), glm::length(Vec3(matrix[2]))});
    return shape;
}

Bounds Collider::WorldBounds() const {
    const CollisionShape shape = WorldShape();
    return {shape.center, shape.BoundsHalfSize()};
}

void Collider::OnShapeChanged() const {
    CollisionWorld::Get().MarkChanged(*this);
}

void Collider::OnEnable() {
    CollisionWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    CollisionWorld::Get().Remove(*this);
}

void BoxCollider::SetSize(Vec3 size) {
    _size = size;
    OnShapeChanged();
}

void BoxCollider::FitToMesh() {
    const Mat4 worldToLocal = GetTransform().WorldToLocal();
    std::optional<Bounds> drawn;
    for (const Ref<MeshRenderer>& renderer : GetComponentsInChildren<MeshRenderer>()) {
        // Bounds without extent would still stretch the box to their centre.
        if (renderer->LocalBounds().extents == Vec3()) continue;
        // Goes from the renderer's space through the world into this object's space, where the box
        // is defined.
        const Bounds bounds =
            renderer->LocalBounds().Transformed(worldToLocal * renderer->GetTransform().LocalToWorld());
        // Starts from the first bounds, so that the origin is not drawn in by default.
        if (!drawn) drawn = bounds;
        drawn->Encapsulate(bounds);
    }
    if (!drawn) return;
    SetCenter(drawn->center);
    SetSize(drawn->Size());
}

void BoxCollider::Measure(CollisionShape& shape, Vec3 scale) const {
    shape.coreHalfSize = glm::abs(_size) * scale / 2.0f;
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    OnShapeChanged();
}

void SphereCollider::Measure(CollisionShape& shape, Vec3 scale) const {
    shape.radius = std::abs(_radius) * std::max({scale.x, scale.y, scale.z});
}

void CapsuleCollider::Measure(CollisionShape& shape, Vec3 scale) const {
    shape.radius = std::abs(_radius) * std::max(scale.x, scale.z);
    // The round ends are taken off: height 2 and radius 0.5 at scale 1 leave 1 - 0.5 = 0.5. A
    // height below the diameter leaves 0, which is a sphere.
    shape.coreHalfSize.y = std::max(std::abs(_height) * scale.y / 2 - shape.radius, 0.0f);
}

}  // namespace engine
