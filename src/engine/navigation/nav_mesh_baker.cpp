/*
 * Turns rectangles into a Detour mesh by way of Recast. Patches and obstacles become four-cornered
 * outlines; the patches are drawn into a grid of cells, the obstacles are cut out, the rest is
 * shrunk by the clearance and traced into polygons, and `Load` flattens these and hands them to
 * Detour. Each stage needs the result of the one before, and the first failure or empty result
 * ends the bake with false.
 */
#include "engine/navigation/nav_mesh_baker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float CELL_SIZE = 0.25f;
constexpr float CELL_HEIGHT = 0.1f;
constexpr int HEADROOM_CELLS = 10;
constexpr int CLIMB_CELLS = 2;
// 0.5 / 0.25 gives 2 cells. The cast rounds down, so a clearance that is no multiple of the cell
// size would come out smaller: 0.6 would also give 2.
constexpr int CLEARANCE_CELLS = static_cast<int>(NavMesh::CLEARANCE / CELL_SIZE);
/// Under one cell, so that a bevelled corner cannot tilt the long straight edge beside it.
constexpr float MAX_EDGE_ERROR_CELLS = 0.9f;
/// Keeps a patch whose edge lies on a cell border from claiming the cell beyond it.
constexpr float PATCH_INSET = 0.01f;
/// How far from its surface's origin a footprint may reach; this bounds the grid.
constexpr float MAX_REACH = 256.0f;
// Detour's default filter refuses a polygon that has no flag set.
constexpr unsigned short WALKABLE_FLAG = 1;

using Outline = std::array<glm::vec3, 4>;

template <typename T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

bool IsWithinReach(const glm::vec3& corner) {
    // Comparisons with NaN are false, so a corner with a NaN counts as out of reach.
    return std::abs(corner.x) <= MAX_REACH && std::abs(corner.z) <= MAX_REACH;
}

std::vector<Outline> Outlines(std::span<const NavFootprint> footprints, float inset) {
    std::vector<Outline> outlines;
    for (const NavFootprint& footprint : footprints) {
        const glm::vec2 half = footprint.halfSize - inset;
        // Written as a negation so that a NaN size is dropped along with an empty one.
        if (!(half.x > 0.0f && half.y > 0.0f)) continue;

        const auto corner = [&](float right, float forward) {
            const glm::vec2 point =
                footprint.center + footprint.Right() * (right * half.x) + footprint.forward * (forward * half.y);
            return glm::vec3(point.x, 0.0f, point.y);
        };
        // The corners go around the rectangle in order. Both the split into triangles 0-1-2 and
        // 0-2-3 and the cutting of holes rely on that.
        const Outline outline{corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)};
        if (std::ranges::all_of(outline, IsWithinReach)) {
            outlines.push_back(outline);
        } else {
            LogWarning("A floor patch or obstacle more than {} from its surface's origin is left out", MAX_REACH);
        }
    }
    return outlines;
}

/// The grid is aligned to the surface's origin, so that adding a patch never moves the edges of the others.
bool Rasterize(rcContext& context, const std::vector<Outline>& floors, rcHeightfield& field) {
    // These start inside out, so the first corner replaces x and z. In height they leave one cell
    // below the floor at 0 and the headroom above it.
    glm::vec3 min(MAX_REACH, -CELL_HEIGHT, MAX_REACH);
    glm::vec3 max(-MAX_REACH, HEADROOM_CELLS * CELL_HEIGHT, -MAX_REACH);
    for (const Outline& floor : floors) {
        for (const glm::vec3& corner : floor) {
            // Bounds grow outwards to whole cells: a patch from 0.01 to 3.99 gets a grid from 0 to
            // 4, which is 16 cells. With the reach limited to 256 either way, a side has at most
            // 2048 cells.
            min = glm::min(min, glm::floor(corner / CELL_SIZE) * CELL_SIZE);
            max = glm::max(max, glm::ceil(corner / CELL_SIZE) * CELL_SIZE);
        }
    }

    int width = 0;
    int depth = 0;
    rcCalcGridSize(&min.x, &max.x, CELL_SIZE, &width, &depth);
    if (!rcCreateHeightfield(&context, field, width, depth, &min.x, &max.x, CELL_SIZE, CELL_HEIGHT)) return false;

    return std::ranges::all_of(floors, [&](const Outline& floor) {
        return rcRasterizeTriangle(&context, &floor[0].x, &floor[1].x, &floor[2].x, RC_WALKABLE_AREA, field) &&
               rcRasterizeTriangle(&context, &floor[0].x, &floor[2].x, &floor[3].x, RC_WALKABLE_AREA, field);
    });
}

bool MakePolygons(const std::vector<Outline>& floors, const std::vector<Outline>& holes, rcPolyMesh& polygons) {
    rcContext context(false);
    const Owned<rcHeightfield> field(rcAllocHeightfield(), rcFreeHeightField);
    const Owned<rcCompactHeightfield> cells(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
    const Owned<rcContourSet> contours(rcAllocContourSet(), rcFreeContourSet);

    if (!Rasterize(context, floors, *field)) return false;
    if (!rcBuildCompactHeightfield(&context, HEADROOM_CELLS, CLIMB_CELLS, *field, *cells)) return false;
    for (const Outline& hole : holes) {
        // The height range spans the whole grid, so the hole goes through whatever floor lies
        // inside the outline.
        rcMarkConvexPolyArea(&context, &hole[0].x, static_cast<int>(hole.size()), cells->bmin[1], cells->bmax[1],
                             RC_NULL_AREA, *cells);
    }
    // Erosion has to follow the cutting of holes, or agents would get no clearance around
    // obstacles. It can use up a narrow floor: a strip 4 cells wide loses 2 on each side, so no
    // contour is left and the bake fails.
    return rcErodeWalkableArea(&context, CLEARANCE_CELLS, *cells) &&
           rcBuildRegionsMonotone(&context, *cells, 0, 0, 0) &&
           rcBuildContours(&context, *cells, MAX_EDGE_ERROR_CELLS, 0, *contours) && contours->nconts > 0 &&
           rcBuildPolyMesh(&context, *contours, DT_VERTS_PER_POLYGON, polygons) && polygons.npolys > 0;
}

bool Load(rcPolyMesh& polygons, dtNavMesh& mesh) {
    std::fill_n(polygons.flags, polygons.npolys, WALKABLE_FLAG);
    // Together with the zero `bmin[1]` below, this puts the mesh at exactly y 0, the height at
    // which `NavMesh` asks its queries.
    for (int vertex = 0; vertex < polygons.nverts; ++vertex) polygons.verts[vertex * 3 + 1] = 0;

    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.cs = CELL_SIZE;
    params.ch = CELL_HEIGHT;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    params.bmin[1] = 0.0f;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return false;
    // With DT_TILE_FREE_DATA a successful `init` makes the mesh the owner of `data`. Only after a
    // failed one does it have to be freed here.
    if (dtStatusSucceed(mesh.init(data, size, DT_TILE_FREE_DATA))) return true;
    dtFree(data);
    return false;
}

}  // namespace

bool BakeNavMesh(std::span<const NavFootprint> patches, std::span<const NavFootprint> obstacles, dtNavMesh& mesh) {
    const std::vector<Outline> floors = Outlines(patches, PATCH_INSET);
    // `Rasterize` needs at least one floor, since its bounds would otherwise stay inside out.
    if (floors.empty()) return false;

    const Owned<rcPolyMesh> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    return MakePolygons(floors, Outlines(obstacles, 0.0f), *polygons) && Load(*polygons, mesh);
}

}  // namespace engine
