#pragma once

// Private to engine/navigation.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_surface.h"

namespace engine {

/// Every enabled surface, patch, obstacle and agent, each list in order of enabling.
class NavWorld {
public:
    /// A walkable point.
    struct Spot {
        NavSurface* surface;
        Vec2 point;
    };

    static NavWorld& Get();

    void Add(NavSurface& surface);
    void Remove(NavSurface& surface);
    void Add(NavShape& shape);
    void Remove(NavShape& shape);
    void Add(NavAgent& agent) { _agents.push_back(&agent); }
    void Remove(NavAgent& agent) { std::erase(_agents, &agent); }

    void MarkChanged() { _hasChanged = true; }
    /// Brings the meshes up to date; every query starts with it.
    void Refresh() {
        if (_hasChanged) Survey();
    }

    std::optional<Spot> Sample(Vec3 position, float maxDistance, std::uint32_t areaMask);
    void Step(float seconds);

private:
    void Survey();
    void Assign(const NavShape& shape);
    NavSurface* SurfaceOn(const Transform& transform) const;

    std::vector<NavSurface*> _surfaces;
    std::vector<NavShape*> _shapes;
    std::vector<NavAgent*> _agents;
    bool _hasChanged = false;
};

/// Searches `mesh`, fills `corners` and judges the outcome.
PathStatus FindPath(const NavMesh& mesh, Vec2 from, Vec2 goal, std::vector<Vec2>& corners);

}  // namespace engine
