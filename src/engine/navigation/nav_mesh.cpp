/*
 * Answers nearest-point, sliding and route queries on one flat Detour mesh. `Build` bakes the
 * mesh, then notes each polygon's id, bounds and island. The public queries begin with `Locate`,
 * which scans that index and yields the polygon id Detour needs for the rest. A failed bake leaves
 * the index empty, so the queries stop there and never reach Detour.
 */
#include "engine/navigation/nav_mesh.h"

#include <array>
#include <utility>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <glm/gtx/norm.hpp>

#include "engine/navigation/nav_mesh_baker.h"

namespace engine {
namespace {

constexpr int MAX_SEARCH_NODES = 4096;
constexpr int MAX_ROUTE_POLYGONS = 512;
constexpr int MAX_SLIDE_POLYGONS = 16;

const dtQueryFilter EVERY_POLYGON;

glm::vec3 Lift(glm::vec2 point) {
    return {point.x, 0.0f, point.y};
}

glm::vec2 Flatten(const glm::vec3& point) {
    return {point.x, point.z};
}

const dtMeshTile& OnlyTile(const dtNavMesh& mesh) {
    return *mesh.getTile(0);
}

}  // namespace

void NavMesh::Deleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

void NavMesh::Deleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavMesh::NavMesh() : _query(dtAllocNavMeshQuery()) {}

NavMesh::~NavMesh() = default;

void NavMesh::Build(std::span<const NavFootprint> patches, std::span<const NavFootprint> obstacles) {
    // Cleared first, because `_query` still refers to the old mesh until `init` succeeds, and only
    // a filled index lets a query reach it.
    _polygons.clear();
    _mesh.reset(dtAllocNavMesh());
    if (BakeNavMesh(patches, obstacles, *_mesh) && dtStatusSucceed(_query->init(_mesh.get(), MAX_SEARCH_NODES))) {
        IndexPolygons();
    }
}

void NavMesh::IndexPolygons() {
    const dtMeshTile& tile = OnlyTile(*_mesh);
    _polygons.resize(tile.header->polyCount);
    for (int index = 0; index < tile.header->polyCount; ++index) {
        Polygon& polygon = _polygons[index];
        polygon.id = _mesh->getPolyRefBase(&tile) | static_cast<dtPolyRef>(index);
        for (const unsigned short vertex : std::span(tile.polys[index].verts, tile.polys[index].vertCount)) {
            const glm::vec2 corner(tile.verts[vertex * 3], tile.verts[vertex * 3 + 2]);
            polygon.min = glm::min(polygon.min, corner);
            polygon.max = glm::max(polygon.max, corner);
        }
        // An island is named after its lowest polygon: with 0 and 1 joined and 2 apart, the
        // islands are 0, 0 and 2.
        if (polygon.island == ANY_ISLAND) FloodIsland(index);
    }
}

void NavMesh::FloodIsland(int first) {
    const dtMeshTile& tile = OnlyTile(*_mesh);
    std::vector<unsigned> open{static_cast<unsigned>(first)};
    while (!open.empty()) {
        const unsigned index = open.back();
        open.pop_back();
        // A polygon can be on the stack several times, through different neighbours. Marking and
        // testing it in one go drops the repeats, which also ends the walk around a ring.
        if (std::exchange(_polygons[index].island, first) == first) continue;

        for (unsigned link = tile.polys[index].firstLink; link != DT_NULL_LINK; link = tile.links[link].next) {
            open.push_back(_mesh->decodePolyIdPoly(tile.links[link].ref));
        }
    }
}

// Detour's own search needs a box to look in and knows nothing of islands; a mesh this small is quicker to scan.
NavMesh::Location NavMesh::Locate(glm::vec2 point, int island) const {
    const glm::vec3 lifted = Lift(point);
    Location nearest;
    float nearestSquared = std::numeric_limits<float>::infinity();
    for (const Polygon& polygon : _polygons) {
        if (island != ANY_ISLAND && polygon.island != island) continue;
        // The bounds are never farther away than the polygon itself, so a box no nearer than the
        // best find rules its polygon out. The negated test also skips every polygon for a point
        // that is not finite, which then has no location.
        if (!(glm::distance2(point, glm::clamp(point, polygon.min, polygon.max)) < nearestSquared)) continue;

        glm::vec3 closest;
        if (dtStatusFailed(_query->closestPointOnPolyBoundary(polygon.id, &lifted.x, &closest.x))) continue;
        const float squared = glm::distance2(point, Flatten(closest));
        if (squared < nearestSquared) {
            nearestSquared = squared;
            nearest = {Flatten(closest), &polygon};
        }
    }
    return nearest;
}

std::optional<glm::vec2> NavMesh::Nearest(glm::vec2 point) const {
    const Location location = Locate(point);
    return location.polygon ? std::optional(location.point) : std::nullopt;
}

glm::vec2 NavMesh::Slide(glm::vec2 from, glm::vec2 to) const {
    const Location start = Locate(from);
    if (!start.polygon) return from;

    const glm::vec3 origin = Lift(start.point);
    const glm::vec3 target = Lift(to);
    glm::vec3 end;
    std::array<dtPolyRef, MAX_SLIDE_POLYGONS> visited;
    int visitedCount = 0;
    const dtStatus status = _query->moveAlongSurface(start.polygon->id, &origin.x, &target.x, &EVERY_POLYGON, &end.x,
                                                     visited.data(), &visitedCount, MAX_SLIDE_POLYGONS);
    // Overflowing `visited` does not clear the success bit, so a long step still counts; the list
    // itself is not used.
    return dtStatusSucceed(status) ? Flatten(end) : from;
}

bool NavMesh::FindRoute(glm::vec2 from, glm::vec2 to, std::vector<glm::vec2>& corners) const {
    corners.clear();
    const Location start = Locate(from);
    if (!start.polygon) return false;
    // A goal on another island is moved to the nearest point of this one, so that the search has
    // an end it can reach.
    const Location end = Locate(to, start.polygon->island);
    if (!end.polygon) return false;

    if (start.polygon == end.polygon || IsInSight(start, end.point)) {
        corners.push_back(end.point);
        return true;
    }
    SearchRoute(start, end, corners);
    CutCorners(start, corners);
    return !corners.empty();
}

bool NavMesh::IsInSight(const Location& from, glm::vec2 to) const {
    const glm::vec3 origin = Lift(from.point);
    const glm::vec3 target = Lift(to);
    dtRaycastHit hit{};
    const dtStatus status = _query->raycast(from.polygon->id, &origin.x, &target.x, &EVERY_POLYGON, 0, &hit);
    // Detour gives the fraction of the way at which a wall was hit, or a huge value when there was
    // none.
    return dtStatusSucceed(status) && hit.t >= 1.0f;
}

void NavMesh::SearchRoute(const Location& from, const Location& to, std::vector<glm::vec2>& corners) const {
    const glm::vec3 origin = Lift(from.point);
    const glm::vec3 target = Lift(to.point);
    std::array<dtPolyRef, MAX_ROUTE_POLYGONS> corridor;
    int corridorLength = 0;
    // A search that runs out of nodes or room still yields the first part of a way. The route then
    // ends as near to the target as the last polygon of that part allows.
    _query->findPath(from.polygon->id, to.polygon->id, &origin.x, &target.x, &EVERY_POLYGON, corridor.data(),
                     &corridorLength, MAX_ROUTE_POLYGONS);
    if (corridorLength == 0) return;

    // The start, the end and at most one turn per crossed edge: 3 polygons in a row share 2 edges,
    // so 4 points are enough.
    std::vector<glm::vec3> points(corridorLength + 1);
    int pointCount = 0;
    _query->findStraightPath(&origin.x, &target.x, corridor.data(), corridorLength, &points[0].x, nullptr, nullptr,
                             &pointCount, static_cast<int>(points.size()));
    for (int index = 1; index < pointCount; ++index) corners.push_back(Flatten(points[index]));
    if (corners.empty()) corners.push_back(to.point);
}

// The search runs between the middles of polygon edges, so its corridor can bend where the floor is open.
void NavMesh::CutCorners(Location from, std::vector<glm::vec2>& corners) const {
    for (size_t index = 0; index + 1 < corners.size();) {
        // After an erase `index` stays, so the next corner is tested from the same place. With
        // corners A, B, C, where the start sees B but not C, A goes, B is kept and the test moves
        // on to B. The last corner is never erased, so the route keeps its end.
        if (IsInSight(from, corners[index + 1])) {
            corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            // A raycast has to start in the polygon that holds its origin, hence the new lookup.
            from = Locate(corners[index++]);
        }
    }
}

}  // namespace engine
