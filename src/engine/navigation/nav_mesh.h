#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

/// A rectangle on the floor. Here and in `NavMesh` a 2-vector is (x, z) in the frame of a surface.
struct NavFootprint {
    glm::vec2 center{0.0f};
    glm::vec2 halfSize{0.0f};
    glm::vec2 forward{0.0f, 1.0f};

    glm::vec2 Right() const { return {forward.y, -forward.x}; }
    bool operator==(const NavFootprint&) const = default;
};

/// The flat walkable area of one surface: patches minus obstacles, drawn in by `CLEARANCE` from every edge.
class NavMesh {
public:
    static constexpr float CLEARANCE = 0.5f;

    NavMesh();
    ~NavMesh();

    /// Replaces the mesh. Footprints without area, or with a number that is not finite, are left out.
    void Build(std::span<const NavFootprint> patches, std::span<const NavFootprint> obstacles);

    /// The walkable point nearest to `point`; none when nothing is walkable.
    std::optional<glm::vec2> Nearest(glm::vec2 point) const;

    /// Where a step from the walkable point `from` towards `to` ends when it slides along the edges in its way.
    glm::vec2 Slide(glm::vec2 from, glm::vec2 to) const;

    /// Fills `corners` with the way from `from`, which is left out, to the reachable point nearest to `to`.
    /// False, with no corners, when nothing is walkable.
    bool FindRoute(glm::vec2 from, glm::vec2 to, std::vector<glm::vec2>& corners) const;

private:
    static constexpr int ANY_ISLAND = -1;

    struct Polygon {
        uint32_t id = 0;
        int island = ANY_ISLAND;  ///< The same for all polygons that can be reached from each other.
        glm::vec2 min{std::numeric_limits<float>::max()};
        glm::vec2 max{std::numeric_limits<float>::lowest()};
    };

    struct Location {
        glm::vec2 point{0.0f};
        const Polygon* polygon = nullptr;
    };

    struct Deleter {
        void operator()(dtNavMesh* mesh) const;
        void operator()(dtNavMeshQuery* query) const;
    };

    void IndexPolygons();
    void FloodIsland(int first);
    Location Locate(glm::vec2 point, int island = ANY_ISLAND) const;
    bool IsInSight(const Location& from, glm::vec2 to) const;
    void SearchRoute(const Location& from, const Location& to, std::vector<glm::vec2>& corners) const;
    void CutCorners(Location from, std::vector<glm::vec2>& corners) const;

    std::unique_ptr<dtNavMesh, Deleter> _mesh;
    std::unique_ptr<dtNavMeshQuery, Deleter> _query;
    std::vector<Polygon> _polygons;
};

}  // namespace engine
