#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

namespace engine {

/// Owns the walkable mesh made of the patches and obstacles on its object and below it. The mesh is flat, lies at
/// the object's own y 0 and moves with it for free. It rebuilds itself when needed; surfaces are never linked.
class NavSurface : public Component {
public:
    int Area() const { return _area; }
    /// The mask that has only this surface's area.
    std::uint32_t AreaMask() const { return 1u << (static_cast<std::uint32_t>(_area) % 32); }

    const NavMesh& Mesh() const { return _mesh; }
    /// Rises with every rebuild.
    int BuildCount() const { return _buildCount; }

    /// Between the world and the plane of the mesh.
    Vec2 ToMesh(Vec3 world) const;
    Vec3 ToWorld(Vec2 onMesh) const;

private:
    friend class NavWorld;

    struct Layout {
        std::vector<NavFootprint> patches;
        std::vector<NavFootprint> obstacles;

        bool operator==(const Layout&) const = default;
    };

    void OnEnable() override;
    void OnDisable() override;
    void RebuildIfChanged();

    int _area = 0;

    NavMesh _mesh;
    Layout _built;
    Layout _wanted;
    int _buildCount = 0;

    BOOST_DESCRIBE_CLASS(NavSurface, (Component), (), (), (_area))
};

/// A rectangle that counts, while it is active and enabled, for the nearest surface at or above its object.
class NavShape : public Component {
private:
    friend class NavWorld;

    virtual bool IsObstacle() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

    /// Both along x and z.
    Vec2 _center;
    Vec2 _size{1};

    BOOST_DESCRIBE_CLASS(NavShape, (Component), (), (), (_center, _size))
};

/// A piece of floor.
class NavPatch : public NavShape {
private:
    bool IsObstacle() const override { return false; }

    BOOST_DESCRIBE_CLASS(NavPatch, (NavShape), (), (), ())
};

/// Cuts a hole in the floor. Switch it with SetEnabled.
class NavObstacle : public NavShape {
private:
    bool IsObstacle() const override { return true; }

    BOOST_DESCRIBE_CLASS(NavObstacle, (NavShape), (), (), ())
};

}  // namespace engine
