// Edge collapse guided by each corner's mean squared distance to the planes of the faces round it: a corner is
// moved onto a neighbour while the surface that it leaves stays near where it was.
#include "engine/render/assets/coarse_shape.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <queue>
#include <unordered_map>

namespace engine {
namespace {

using Triangle = std::array<uint32_t, 3>;

/// A face may turn this much at most, as the cosine of the angle, when one of its corners moves.
constexpr double LEAST_TURN_COSINE = 0.3;
/// Corners nearer than this are taken as one.
constexpr double WELD_DISTANCE = 1e-5;
/// How far, as a share of the tolerance, a face may stand out beyond the surface that it replaces.
constexpr double MOST_SWELL = 0.05;
/// An open edge holds its place this much more firmly than a face.
constexpr double OPEN_EDGE_WEIGHT = 8;

/// The sum of squared distances to a set of planes, as the upper half of a symmetric 4 x 4 matrix, and the planes'
/// total weight.
struct Quadric {
    std::array<double, 10> terms{};
    double weight = 0;

    static Quadric OfPlane(glm::dvec3 normal, double offset, double weight) {
        const double a = normal.x, b = normal.y, c = normal.z, d = offset;
        Quadric q;
        q.terms = {a * a, a * b, a * c, a * d, b * b, b * c, b * d, c * c, c * d, d * d};
        for (double& term : q.terms) term *= weight;
        q.weight = weight;
        return q;
    }
    Quadric& operator+=(const Quadric& other) {
        for (size_t i = 0; i < terms.size(); ++i) terms[i] += other.terms[i];
        weight += other.weight;
        return *this;
    }
    double At(glm::dvec3 p) const {
        const auto& t = terms;
        return t[0] * p.x * p.x + 2 * t[1] * p.x * p.y + 2 * t[2] * p.x * p.z + 2 * t[3] * p.x + t[4] * p.y * p.y +
               2 * t[5] * p.y * p.z + 2 * t[6] * p.y + t[7] * p.z * p.z + 2 * t[8] * p.z + t[9];
    }
};

struct Collapse {
    double cost;
    uint32_t from, to;
    uint32_t fromStamp, toStamp;
    bool operator>(const Collapse& other) const { return cost > other.cost; }
};

class Simplifier {
public:
    Simplifier(std::span<const Vertex> vertices, std::span<const uint32_t> indices, float tolerance);
    std::vector<uint32_t> Result() const;

private:
    void Weld(std::span<const Vertex> vertices, std::span<const uint32_t> indices);
    void DropSmallParts(float tolerance);
    void GatherQuadrics();
    std::vector<uint32_t> Neighbours(uint32_t corner) const;
    void Offer(uint32_t from, uint32_t to);
    bool CanCollapse(uint32_t from, uint32_t to) const;
    void DoCollapse(uint32_t from, uint32_t to);
    glm::dvec3 NormalOf(const Triangle& triangle) const;

    double _tolerance;
    std::vector<glm::dvec3> _positions;
    std::vector<uint32_t> _firstIndexOf;
    std::vector<Triangle> _triangles;
    std::vector<bool> _isGone;
    std::vector<std::vector<uint32_t>> _trianglesAt;
    std::vector<Quadric> _quadrics;
    std::vector<uint32_t> _stamps;
    std::priority_queue<Collapse, std::vector<Collapse>, std::greater<>> _collapses;
};

Simplifier::Simplifier(std::span<const Vertex> vertices, std::span<const uint32_t> indices, float tolerance)
    : _tolerance(tolerance) {
    Weld(vertices, indices);
    DropSmallParts(tolerance);
    GatherQuadrics();
    _stamps.assign(_positions.size(), 0);
    for (uint32_t corner = 0; corner < _positions.size(); ++corner) {
        for (const uint32_t other : Neighbours(corner)) Offer(corner, other);
    }
    const double limit = double(tolerance) * double(tolerance);
    while (!_collapses.empty() && _collapses.top().cost <= limit) {
        const Collapse next = _collapses.top();
        _collapses.pop();
        if (next.fromStamp != _stamps[next.from] || next.toStamp != _stamps[next.to]) continue;
        if (CanCollapse(next.from, next.to)) DoCollapse(next.from, next.to);
    }
}

void Simplifier::Weld(std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
    // Most corners that are one share their position exactly. The two ends of a seam may differ in their last bits,
    // so a new position is looked for in the cells round it: with cells twice the distance wide, two along each axis.
    const auto hash = [](glm::ivec3 c) {
        return size_t(c.x) * 73856093u ^ size_t(c.y) * 19349663u ^ size_t(c.z) * 83492791u;
    };
    const auto exactHash = [&](glm::vec3 p) {
        return hash({std::bit_cast<int>(p.x), std::bit_cast<int>(p.y), std::bit_cast<int>(p.z)});
    };
    std::unordered_map<glm::vec3, uint32_t, decltype(exactHash)> atPosition(indices.size(), exactHash);
    std::unordered_multimap<glm::ivec3, uint32_t, decltype(hash)> inCell(indices.size(), hash);
    const auto range = std::ranges::minmax(indices);
    const uint32_t lowest = range.min;
    std::vector<uint32_t> cornerOf(range.max - lowest + 1, UINT32_MAX);
    const auto near = [&](glm::dvec3 p) {
        const glm::dvec3 place = p / (2 * WELD_DISTANCE);
        const glm::ivec3 cell(glm::floor(place)), side = glm::ivec3(glm::lessThan(glm::fract(place), glm::dvec3(0.5)));
        for (int i = 0; i < 8; ++i) {
            const glm::ivec3 step(i & 1, i >> 1 & 1, i >> 2 & 1);
            const auto [first, last] = inCell.equal_range(cell - step * side + step * (1 - side));
            for (auto entry = first; entry != last; ++entry) {
                if (glm::distance(_positions[entry->second], p) < WELD_DISTANCE) return entry->second;
            }
        }
        inCell.emplace(cell, uint32_t(_positions.size()));
        _positions.push_back(p);
        return uint32_t(_positions.size() - 1);
    };
    const auto find = [&](glm::vec3 p) {
        const auto [entry, isNew] = atPosition.try_emplace(p, 0);
        if (isNew) entry->second = near(p);
        return entry->second;
    };
    const auto cornerFor = [&](uint32_t index) {
        uint32_t& corner = cornerOf[index - lowest];
        if (corner == UINT32_MAX) {
            corner = find(vertices[index].position);
            if (corner == _firstIndexOf.size()) _firstIndexOf.push_back(index);
        }
        return corner;
    };
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Triangle triangle{cornerFor(indices[i]), cornerFor(indices[i + 1]), cornerFor(indices[i + 2])};
        const bool isDegenerate =
            triangle[0] == triangle[1] || triangle[1] == triangle[2] || triangle[0] == triangle[2];
        if (!isDegenerate && glm::length(NormalOf(triangle)) > 0) _triangles.push_back(triangle);
    }
    _isGone.assign(_triangles.size(), false);
    _trianglesAt.resize(_positions.size());
    for (uint32_t t = 0; t < _triangles.size(); ++t) {
        for (const uint32_t corner : _triangles[t]) _trianglesAt[corner].push_back(t);
    }
}

void Simplifier::DropSmallParts(float tolerance) {
    // Parts are the sets of triangles joined through shared corners.
    std::vector<uint32_t> parent(_positions.size());
    std::iota(parent.begin(), parent.end(), 0u);
    const auto root = [&](uint32_t corner) {
        while (parent[corner] != corner) corner = parent[corner] = parent[parent[corner]];
        return corner;
    };
    for (const Triangle& triangle : _triangles) {
        parent[root(triangle[1])] = root(triangle[0]);
        parent[root(triangle[2])] = root(triangle[0]);
    }
    std::vector<glm::dvec3> low(_positions.size(), glm::dvec3(INFINITY)),
        high(_positions.size(), glm::dvec3(-INFINITY));
    for (uint32_t corner = 0; corner < _positions.size(); ++corner) {
        low[root(corner)] = glm::min(low[root(corner)], _positions[corner]);
        high[root(corner)] = glm::max(high[root(corner)], _positions[corner]);
    }
    for (uint32_t t = 0; t < _triangles.size(); ++t) {
        const uint32_t part = root(_triangles[t][0]);
        const glm::dvec3 size = high[part] - low[part];
        if (std::max({size.x, size.y, size.z}) < 2.0 * tolerance) _isGone[t] = true;
    }
}

void Simplifier::GatherQuadrics() {
    _quadrics.assign(_positions.size(), {});
    std::unordered_map<uint64_t, int> edgeUses;
    const auto edgeKey = [](uint32_t a, uint32_t b) { return uint64_t(std::min(a, b)) << 32 | std::max(a, b); };
    for (uint32_t t = 0; t < _triangles.size(); ++t) {
        if (_isGone[t]) continue;
        const Triangle& triangle = _triangles[t];
        const glm::dvec3 normal = glm::normalize(NormalOf(triangle));
        const Quadric plane = Quadric::OfPlane(normal, -glm::dot(normal, _positions[triangle[0]]), 1);
        for (int i = 0; i < 3; ++i) {
            _quadrics[triangle[i]] += plane;
            ++edgeUses[edgeKey(triangle[i], triangle[(i + 1) % 3])];
        }
    }
    // An open edge keeps to the plane that stands on it across its face, so that the rim does not shrink.
    for (uint32_t t = 0; t < _triangles.size(); ++t) {
        if (_isGone[t]) continue;
        const Triangle& triangle = _triangles[t];
        const glm::dvec3 normal = glm::normalize(NormalOf(triangle));
        for (int i = 0; i < 3; ++i) {
            const uint32_t a = triangle[i], b = triangle[(i + 1) % 3];
            if (edgeUses[edgeKey(a, b)] != 1) continue;
            const glm::dvec3 along = _positions[b] - _positions[a];
            const glm::dvec3 across = glm::normalize(glm::cross(along, normal));
            const Quadric wall = Quadric::OfPlane(across, -glm::dot(across, _positions[a]), OPEN_EDGE_WEIGHT);
            _quadrics[a] += wall;
            _quadrics[b] += wall;
        }
    }
}

std::vector<uint32_t> Simplifier::Neighbours(uint32_t corner) const {
    std::vector<uint32_t> found;
    for (const uint32_t t : _trianglesAt[corner]) {
        if (_isGone[t]) continue;
        for (const uint32_t other : _triangles[t]) {
            if (other != corner && std::ranges::find(found, other) == found.end()) found.push_back(other);
        }
    }
    return found;
}

void Simplifier::Offer(uint32_t from, uint32_t to) {
    Quadric sum = _quadrics[from];
    sum += _quadrics[to];
    // The mean squared distance to the planes that meet at either corner.
    _collapses.push({std::max(0.0, sum.At(_positions[to]) / sum.weight), from, to, _stamps[from], _stamps[to]});
}

glm::dvec3 Simplifier::NormalOf(const Triangle& triangle) const {
    const glm::dvec3 a = _positions[triangle[0]];
    return glm::cross(_positions[triangle[1]] - a, _positions[triangle[2]] - a);
}

bool Simplifier::CanCollapse(uint32_t from, uint32_t to) const {
    // The corners that both share must be just those across the edge, or the surface would fold onto itself.
    const std::vector<uint32_t> fromNeighbours = Neighbours(from), toNeighbours = Neighbours(to);
    if (std::ranges::find(fromNeighbours, to) == fromNeighbours.end()) return false;
    int shared = 0, acrossEdge = 0;
    for (const uint32_t corner : fromNeighbours)
        shared += std::ranges::find(toNeighbours, corner) != toNeighbours.end();
    for (const uint32_t t : _trianglesAt[from]) {
        if (_isGone[t] || std::ranges::find(_triangles[t], to) == _triangles[t].end()) continue;
        ++acrossEdge;
    }
    if (shared != acrossEdge) return false;
    // No face that stays may turn over or thin to nothing, nor stand out beyond the corner that goes: a surface that
    // swelled would shadow itself.
    const glm::dvec3 gone = _positions[from] - _positions[to];
    for (const uint32_t t : _trianglesAt[from]) {
        if (_isGone[t] || std::ranges::find(_triangles[t], to) != _triangles[t].end()) continue;
        Triangle moved = _triangles[t];
        std::ranges::replace(moved, from, to);
        const glm::dvec3 before = NormalOf(_triangles[t]), after = NormalOf(moved);
        const double lengths = glm::length(before) * glm::length(after);
        if (lengths <= 0 || glm::dot(before, after) < LEAST_TURN_COSINE * lengths) return false;
        if (glm::dot(after, gone) < -MOST_SWELL * _tolerance * glm::length(after)) return false;
    }
    return true;
}

void Simplifier::DoCollapse(uint32_t from, uint32_t to) {
    for (const uint32_t t : _trianglesAt[from]) {
        if (_isGone[t]) continue;
        Triangle& triangle = _triangles[t];
        if (std::ranges::find(triangle, to) != triangle.end()) {
            _isGone[t] = true;
            continue;
        }
        std::ranges::replace(triangle, from, to);
        _trianglesAt[to].push_back(t);
    }
    _trianglesAt[from].clear();
    std::erase_if(_trianglesAt[to], [&](uint32_t t) { return _isGone[t]; });
    _quadrics[to] += _quadrics[from];
    ++_stamps[from];
    ++_stamps[to];
    for (const uint32_t other : Neighbours(to)) {
        Offer(to, other);
        Offer(other, to);
    }
}

std::vector<uint32_t> Simplifier::Result() const {
    std::vector<uint32_t> indices;
    for (uint32_t t = 0; t < _triangles.size(); ++t) {
        if (_isGone[t]) continue;
        for (const uint32_t corner : _triangles[t]) indices.push_back(_firstIndexOf[corner]);
    }
    return indices;
}

}  // namespace

std::vector<uint32_t> CoarseShape(std::span<const Vertex> vertices, std::span<const uint32_t> indices,
                                  float tolerance) {
    if (indices.size() < 3) return {};
    return Simplifier(vertices, indices, tolerance).Result();
}

}  // namespace engine
