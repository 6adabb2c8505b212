/*
 * Converts points between the world and the plane of a surface's mesh, reports surfaces and shapes
 * to `NavWorld`, and rebuilds a mesh when the layout gathered for it is no longer the one last
 * built.
 */
#include "engine/navigation/nav_surface.h"

#include "engine/navigation/nav_world.h"
#include "engine/reflection/type_of.h"
#include "engine/scene/transform.h"

namespace engine {

ENGINE_REGISTER(NavSurface);
ENGINE_REGISTER(NavPatch);
ENGINE_REGISTER(NavObstacle);

Vec2 NavSurface::ToMesh(Vec3 world) const {
    // For a unit quaternion the conjugate is the inverse. Scale is not applied, so distances on
    // the mesh are world distances.
    const Vec3 local = glm::conjugate(GetTransform().Rotation()) * (world - GetTransform().Position());
    return {local.x, local.z};
}

Vec3 NavSurface::ToWorld(Vec2 onMesh) const {
    return GetTransform().Position() + GetTransform().Rotation() * Vec3(onMesh.x, 0, onMesh.y);
}

void NavSurface::OnEnable() {
    NavWorld::Get().Add(*this);
}

void NavSurface::OnDisable() {
    NavWorld::Get().Remove(*this);
}

void NavSurface::RebuildIfChanged() {
    // The lists are compared in order, so the same footprints in another order cause a rebuild
    // too.
    if (_wanted == _built) return;
    _built = _wanted;
    _mesh.Build(_built.patches, _built.obstacles);
    ++_buildCount;
}

void NavShape::OnEnable() {
    NavWorld::Get().Add(*this);
}

void NavShape::OnDisable() {
    NavWorld::Get().Remove(*this);
}

void NavShape::OnParentChanged() {
    NavWorld::Get().MarkChanged();
}

}  // namespace engine
