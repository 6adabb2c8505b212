// Reads the keys that make copies of a part into lists of poses.
#include <fmt/format.h>

#include "engine/assets/content_reader.h"
#include "engine/render/dice.h"
#include "engine/render/model/model_part.h"

namespace engine {
namespace {

using Poses = std::vector<PartPose>;

constexpr int MAX_COPIES = 5000;

struct Row {
    int count = 1;
    Vec3 step;
};
BOOST_DESCRIBE_STRUCT(Row, (), (count, step))

struct Grid {
    Vec3 counts{1};
    Vec3 step;
};
BOOST_DESCRIBE_STRUCT(Grid, (), (counts, step))

enum class Axis { x, y, z };
BOOST_DESCRIBE_ENUM(Axis, x, y, z)

struct Ring {
    int count = 1;
    Axis axis = Axis::y;
    float arc = 360;
};
BOOST_DESCRIBE_STRUCT(Ring, (), (count, axis, arc))

struct Series {
    int count = 1;
    Vec3 step;
    Vec3 turn;
    float grow = 1;
};
BOOST_DESCRIBE_STRUCT(Series, (), (count, step, turn, grow))

struct Scatter {
    int count = 1;
    Vec2 area;
    Vec2 scale{1};
    Vec2 clear;
    float spacing = 0;
};
BOOST_DESCRIBE_STRUCT(Scatter, (), (count, area, scale, clear, spacing))

int Checked(const ContentNode& node, double count) {
    // The test is a negated range so that NaN, which fails every comparison, is refused too. A
    // fraction is cut off: 2.9 gives 2 copies.
    if (!(count >= 1 && count <= MAX_COPIES)) node.Fail(fmt::format("expected from 1 to {} copies", MAX_COPIES));
    return int(count);
}

// Starts from one default pose and doubles the list for each letter: "xz" goes from 1 to 2 to 4
// poses, namely unflipped, x, z, and x with z.
Poses ReadMirror(const ContentNode& node) {
    Poses poses{{}};
    for (const char letter : node.Text()) {
        if (letter < 'x' || letter > 'z' || node.Text().size() > 3) node.Fail("expected axes such as x or xz");
        for (size_t i = 0, count = poses.size(); i < count; ++i) {
            poses.push_back(poses[i]);
            poses.back().scale[letter - 'x'] *= -1;
        }
    }
    return poses;
}

// Draws random places and throws away the unsuitable ones. Ten copies get at most 300 tries, so a
// crowded or mostly cleared area returns fewer copies than asked, or none, instead of looping for
// ever.
Poses ReadScatter(const ContentNode& node, std::uint32_t seed) {
    constexpr int TRIES_PER_COPY = 30;
    const auto scatter = ContentReader().Read<Scatter>(node);
    const int count = Checked(node, scatter.count);
    // Salted with its own numbers, so that two different scatters do not fall on the same places.
    Dice dice = Dice(seed).At({scatter.area, count}).At({scatter.scale, scatter.spacing});
    Poses poses;
    for (int tries = count * TRIES_PER_COPY; tries > 0 && int(poses.size()) < count; --tries) {
        const Vec3 place = dice.Within(Vec3(scatter.area.x, 0, scatter.area.y) / 2.f);
        // The cleared rectangle is centred on the origin and given by its full width and depth.
        // Left at zero it refuses nothing, as no distance is below zero.
        if (std::abs(place.x) < scatter.clear.x / 2 && std::abs(place.z) < scatter.clear.y / 2) continue;
        const auto crowds = [&](const PartPose& other) {
            return glm::distance(other.position, place) < scatter.spacing;
        };
        if (scatter.spacing > 0 && std::ranges::any_of(poses, crowds)) continue;
        poses.push_back({place, AngleAxis(dice.Within(180), UP), Vec3(dice.Between(scatter.scale.x, scatter.scale.y))});
    }
    return poses;
}

Poses ReadPlaces(const ContentNode& node) {
    Poses poses;
    for (const ContentNode& place : node.Items()) {
        const auto n = ContentReader().Read<std::vector<float>>(place);
        if (n.size() < 3 || n.size() > 5) place.Fail("expected [x, y, z], then perhaps a turn and a scale");
        poses.push_back({{n[0], n[1], n[2]}, AngleAxis(n.size() > 3 ? n[3] : 0, UP), Vec3(n.size() > 4 ? n[4] : 1)});
    }
    return poses;
}

Poses GridPoses(const ContentNode& node, Grid grid) {
    const glm::ivec3 counts(Checked(node, grid.counts.x), Checked(node, grid.counts.y), Checked(node, grid.counts.z));
    Poses poses;
    // Multiplied as doubles, because three counts of 5000 would overflow an int before the total
    // could be checked.
    for (int i = 0, total = Checked(node, double(counts.x) * counts.y * counts.z); i < total; ++i) {
        // x runs fastest, then y, then z: with counts 3, 2, 2, copy 7 lands in cell (1, 0, 1).
        const Vec3 cell(i % counts.x, i / counts.x % counts.y, i / counts.x / counts.y);
        poses.push_back({(cell - Vec3(counts - 1) / 2.f) * grid.step});
    }
    return poses;
}

// Row, repeat and ring all end here. Position and turn follow n, which may start below zero, while
// growth follows i, so the first copy has scale 1 wherever the series begins.
Poses SeriesPoses(const ContentNode& node, Series series, float first = 0) {
    Poses poses;
    for (int i = 0, count = Checked(node, series.count); i < count; ++i) {
        const float n = first + float(i);
        poses.push_back({series.step * n, Euler(series.turn * n), Vec3(std::pow(series.grow, float(i)))});
    }
    return poses;
}

Poses ReadRow(const ContentNode& node) {
    const auto row = ContentReader().Read<Row>(node);
    // Four copies run from -1.5 to 1.5 steps, which centres the row on the origin.
    return SeriesPoses(node, {row.count, row.step}, (1 - float(row.count)) / 2);
}

Poses ReadRing(const ContentNode& node) {
    const Ring ring = node.IsScalar() ? Ring{ContentReader().Read<int>(node)} : ContentReader().Read<Ring>(node);
    const bool isFull = ring.arc >= 360;
    Series series{Checked(node, ring.count)};
    // Six copies on a full circle stand 60 degrees apart, so the last does not meet the first.
    // Four copies on an arc of 90 stand 30 apart, from -45 to 45. The max keeps a single copy from
    // dividing by zero.
    series.turn[int(ring.axis)] = ring.arc / float(isFull ? ring.count : std::max(ring.count - 1, 1));
    return SeriesPoses(node, series, isFull ? 0 : (1 - float(ring.count)) / 2);
}

}  // namespace

// Each key that is present adds its own list, in the order of these lines and not of the content.
// part.seed has to be set before the call, since scatter uses it.
void ReadPartCopies(const ContentNode& node, ModelPart& part) {
    auto& copies = part.copies;
    if (const auto& value = node["mirror"]) copies.push_back(ReadMirror(value));
    if (const auto& value = node["scatter"]) copies.push_back(ReadScatter(value, part.seed));
    if (const auto& value = node["places"]) copies.push_back(ReadPlaces(value));
    if (const auto& value = node["grid"]) copies.push_back(GridPoses(value, ContentReader().Read<Grid>(value)));
    if (const auto& value = node["row"]) copies.push_back(ReadRow(value));
    if (const auto& value = node["repeat"]) copies.push_back(SeriesPoses(value, ContentReader().Read<Series>(value)));
    if (const auto& value = node["ring"]) copies.push_back(ReadRing(value));
}

}  // namespace engine
