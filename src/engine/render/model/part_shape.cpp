// Reads a part's shape and the keys that bend it. The geometry itself is only made when the model is baked.
#include <fmt/format.h>
#include <glm/gtx/spline.hpp>

#include "engine/assets/content_reader.h"
#include "engine/math/shapes.h"
#include "engine/render/dice.h"
#include "engine/render/model/model_part.h"

namespace engine {
namespace {

using shapes::Shape;
using Maker = std::function<Shape()>;

constexpr int MAX_DIVISIONS = 128;
/// A box or cylinder thinner than this has no bevel unless it asks for one: it would be too fine to see.
constexpr float THINNEST_BEVELLED = 0.15f;

template <class T>
T Get(const ContentNode& node, T fallback = {}) {
    return ContentReader().ReadOr(node, fallback);
}

int Divisions(const ContentNode& node, int fallback, int least, int most = MAX_DIVISIONS) {
    // The fallback goes through the same test, so one outside the range, such as ReadStar's 0 with
    // a least of 2, is refused and not used silently.
    const int count = Get(node, fallback);
    if (count < least || count > most) node.Fail(fmt::format("expected a number from {} to {}", least, most));
    return count;
}

std::vector<float> Sizes(const ContentNode& node, size_t least, size_t most, const char* form) {
    auto sizes = Get<std::vector<float>>(node);
    const bool isSound = std::ranges::all_of(sizes, [](float size) { return size >= 0; });
    if (!isSound || sizes.size() < least || sizes.size() > most) node.Fail(fmt::format("expected {}", form));
    return sizes;
}

template <class Point>
std::vector<Point> Points(const ContentNode& node, size_t least) {
    auto points = Get<std::vector<Point>>(node);
    // Drops a point that equals the one just before it, since an edge of no length has no
    // direction to take a normal from. A point that comes back later in the list is kept.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < least) node.Fail(fmt::format("expected at least {} different points", least));
    return points;
}

/// Adds points between the given ones, along a curve through them.
template <class Point>
std::vector<Point> Smoothed(const std::vector<Point>& points, const ContentNode& part, bool closed) {
    const int steps = Divisions(part["smooth"], 1, 1, 16), count = int(points.size());
    if (steps == 1) return points;
    // A closed curve wraps round to find its neighbours, an open one repeats its end points.
    const auto at = [&](int i) { return points[closed ? (i + count) % count : Clamp(i, 0, count - 1)]; };
    std::vector<Point> curve;
    // Four points at 3 steps give 12 points when closed and 10 when open, where the extra one is
    // the last given point. At the start of a span the spline passes through the given point, so
    // none of them is lost.
    for (int step = 0; step < (closed ? count * steps : (count - 1) * steps + 1); ++step) {
        const int i = step / steps;
        curve.push_back(glm::catmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), float(step % steps) / float(steps)));
    }
    return curve;
}

std::vector<Vec2> Outline(const ContentNode& node, const ContentNode& part) {
    const bool isHalf = Get<bool>(part["symmetric"]);
    std::vector<Vec2> outline = Points<Vec2>(node, isHalf ? 2 : 3);
    // Walks back through the given half and appends its mirror image, so that the outline goes on
    // round in one direction. Points on the axis are not doubled: (0, 1), (1, 0), (0, -1) gains
    // just (-1, 0).
    for (size_t i = isHalf ? outline.size() : 0; i-- > 0;) {
        if (outline[i].x != 0) outline.emplace_back(-outline[i].x, outline[i].y);
    }
    return Smoothed(outline, part, true);
}

// Starts at the top and goes clockwise; shapes::Extrude and shapes::Patch put the outline in the
// order they need. Passing the same radii twice gives a circle or ellipse, differing ones a star.
std::vector<Vec2> Circle(int count, Vec2 evenRadii, Vec2 oddRadii) {
    std::vector<Vec2> outline;
    for (int i = 0; i < count; ++i) {
        const float angle = 2 * PI * float(i) / float(count);
        outline.push_back(Vec2(std::sin(angle), std::cos(angle)) * (i % 2 == 0 ? evenRadii : oddRadii));
    }
    return outline;
}

/// Small things get fewer sides.
shapes::Sweep SweepOf(const ContentNode& part, float radius) {
    const int usual = radius < 0.12f ? 6 : radius < 0.45f ? 8 : radius < 1.2f ? 10 : 14;
    // The arc is held to at most 360, the value from which a sweep counts as closed. An explicit
    // number of sides replaces the usual one but has to be at least 3.
    return {Divisions(part["sides"], usual, 3), Clamp(Get(part["arc"], 360.f), 1.f, 360.f)};
}

// By default a thickness of 0.5 gets a bevel of 0.09, and anything from about 0.67 up stays at
// 0.12. Callers pass 0 for shapes that stay sharp unless a bevel is given.
float BevelOf(const ContentNode& part, float thinnest) {
    return std::max(0.f, Get(part["bevel"], thinnest < THINNEST_BEVELLED ? 0 : std::min(thinnest * 0.18f, 0.12f)));
}

// Scales a shape of radius one when it is made. Deform also corrects the normals, which unequal
// radii would tilt, and abs keeps a negative radius from turning the shape inside out. Everything
// is captured by value, because the maker runs after the reading is over.
Maker Stretched(Maker make, Vec3 radii) {
    return [=] {
        Shape shape = make();
        shapes::Deform(shape, [=](Vec3 point) { return point * glm::abs(radii); });
        return shape;
    };
}

Maker ReadBox(const ContentNode& value, const ContentNode& part) {
    const Vec3 size = Get<Vec3>(value);
    return std::bind_front(shapes::Box, size, BevelOf(part, std::min({size.x, size.y, size.z})));
}

Maker ReadCylinder(const ContentNode& value, const ContentNode& part) {
    const auto sizes = Sizes(value, 2, 3, "[radius, height] or [bottom radius, top radius, height]");
    // The next to last size is the top radius: in [0.5, 2] it is the same entry as the bottom one,
    // in [0.5, 0.3, 2] it is 0.3.
    const float bottom = sizes[0], top = sizes[sizes.size() - 2], height = sizes.back(), widest = std::max(bottom, top);
    return std::bind_front(shapes::Cylinder, bottom, top, height, BevelOf(part, std::min(widest * 0.7f, height)),
                           SweepOf(part, widest));
}

Maker ReadCone(const ContentNode& value, const ContentNode& part) {
    const auto sizes = Sizes(value, 2, 2, "[radius, height]");
    return std::bind_front(shapes::Cylinder, sizes[0], 0.f, sizes[1], BevelOf(part, 0), SweepOf(part, sizes[0]));
}

template <Shape (*MAKE)(shapes::Sweep)>
Maker ReadRound(const ContentNode& value, const ContentNode& part) {
    const Vec3 radii = Get<Vec3>(value);
    return Stretched(std::bind_front(MAKE, SweepOf(part, std::max({radii.x, radii.y, radii.z}))), radii);
}

Maker ReadRock(const ContentNode& value, const ContentNode& part) {
    return Stretched(std::bind_front(shapes::Geodesic, Divisions(part["detail"], 0, 0, 3)), Get<Vec3>(value));
}

Maker ReadCapsule(const ContentNode& value, const ContentNode& part) {
    const auto sizes = Sizes(value, 2, 2, "[radius, height]");
    return std::bind_front(shapes::Capsule, sizes[0], sizes[1], SweepOf(part, sizes[0]));
}

Maker ReadTorus(const ContentNode& value, const ContentNode& part) {
    const auto sizes = Sizes(value, 2, 2, "[ring radius, tube radius]");
    // Here "detail" counts the sides of the tube, while "sides" counts those round the ring.
    const int tubeSides = Divisions(part["detail"], sizes[1] < 0.1f ? 4 : 6, 3);
    return std::bind_front(shapes::Torus, sizes[0], sizes[1], tubeSides, SweepOf(part, sizes[0] + sizes[1]));
}

Maker ReadLathe(const ContentNode& value, const ContentNode& part) {
    std::vector<Vec2> profile = Smoothed(Points<Vec2>(value, 2), part, false);
    // x is the distance from the axis. The largest is taken after smoothing, as the curve can
    // swing out beyond the given points.
    const float widest = std::ranges::max(profile, {}, [](Vec2 point) { return point.x; }).x;
    return std::bind_front(shapes::Lathe, profile, SweepOf(part, widest));
}

Maker Extruded(std::vector<Vec2> outline, float depth, const ContentNode& part) {
    return std::bind_front(shapes::Extrude, std::move(outline), std::abs(depth), BevelOf(part, 0));
}

Maker ReadExtrude(const ContentNode& value, const ContentNode& part) {
    return Extruded(Outline(value, part), Get<float>(part.Require("depth")), part);
}

Maker ReadStar(const ContentNode& value, const ContentNode& part) {
    const auto sizes = Sizes(value, 3, 3, "[points, outer radius, inner radius]");
    // Five points make ten corners, with the outer radius at the even ones, so the first corner is
    // a tip pointing up.
    const int points = Divisions(value.Items()[0], 0, 2);
    return Extruded(Circle(points * 2, Vec2(sizes[1]), Vec2(sizes[2])), Get<float>(part.Require("depth")), part);
}

Maker ReadWedge(const ContentNode& value, const ContentNode& part) {
    const Vec3 half = Get<Vec3>(value) / 2.f;
    return Extruded({{-half.x, -half.y}, {half.x, -half.y}, {0, half.y}}, half.z * 2, part);
}

Maker ReadTube(const ContentNode& value, const ContentNode& part) {
    const Vec2 radii = Get<Vec2>(part.Require("radius"));
    const int sides = Divisions(part["sides"], std::max(radii.x, radii.y) < 0.15f ? 5 : 7, 3);
    return std::bind_front(shapes::Tube, Smoothed(Points<Vec3>(value, 2), part, false), radii, sides);
}

Maker ReadBeam(const ContentNode& value, const ContentNode& part) {
    // Neighbouring duplicates are gone, so the first two points differ and give a direction to
    // look along. Further points are not used.
    const auto ends = Points<Vec3>(value, 2);
    const Vec2 size = Get<Vec2>(part.Require("size"));
    const float bevel = BevelOf(part, std::min(size.x, size.y));
    return [=] {
        Shape shape = shapes::Box({size, glm::distance(ends[0], ends[1])}, bevel);
        const Quat turn = LookRotation(ends[1] - ends[0]);
        for (Shape::Point& point : shape.points) {
            point = {turn * point.position + (ends[0] + ends[1]) / 2.f, turn * point.normal};
        }
        return shape;
    };
}

Maker ReadPlane(const ContentNode& value, const ContentNode& part) {
    // Numbers outside the range are brought into it, not refused, and fractions are cut off.
    const glm::ivec2 cells(glm::clamp(Get(part["cells"], Vec2(1)), 1.f, float(MAX_DIVISIONS)));
    return std::bind_front(shapes::Plane, Get<Vec2>(value), cells);
}

Maker ReadDisc(const ContentNode& value, const ContentNode& part) {
    const Vec2 radii = Get<Vec2>(value);
    return std::bind_front(shapes::Patch, Circle(SweepOf(part, std::max(radii.x, radii.y)).sides, radii, radii));
}

Maker ReadPatch(const ContentNode& value, const ContentNode& part) {
    return std::bind_front(shapes::Patch, Outline(value, part));
}

enum class Build { SOLID, ROCK, GROUND, DECAL };

struct ShapeKind {
    const char* key;
    Maker (*read)(const ContentNode& value, const ContentNode& part);
    Build build = Build::SOLID;
};

constexpr ShapeKind KINDS[] = {{"box", ReadBox},
                               {"cylinder", ReadCylinder},
                               {"cone", ReadCone},
                               {"sphere", ReadRound<shapes::Sphere>},
                               {"dome", ReadRound<shapes::Dome>},
                               {"rock", ReadRock, Build::ROCK},
                               {"capsule", ReadCapsule},
                               {"torus", ReadTorus},
                               {"lathe", ReadLathe},
                               {"extrude", ReadExtrude},
                               {"star", ReadStar},
                               {"wedge", ReadWedge},
                               {"tube", ReadTube},
                               {"beam", ReadBeam},
                               {"plane", ReadPlane, Build::GROUND},
                               {"disc", ReadDisc, Build::DECAL},
                               {"patch", ReadPatch, Build::DECAL}};

/// A direction written as "x", "-y" and so on.
Vec3 ReadDirection(const ContentNode& node) {
    const std::string& text = node.Text();
    const size_t axis = text.empty() ? std::string::npos : std::string_view("xyz").find(text.back());
    // For "-y" the last letter gives axis 1 and the length has to be 2, so "y" and "-y" pass while
    // "-" and "xy" do not.
    if (axis == std::string::npos || text.size() != (text[0] == '-' ? 2 : 1))
        node.Fail("expected x, y, z, -x, -y or -z");
    Vec3 direction;
    direction[int(axis)] = text[0] == '-' ? -1 : 1;
    return direction;
}

Bounds BoundsOf(const Shape& shape) {
    // Starts at the first point and not at the origin, which would otherwise be counted in for a
    // shape that lies away from it.
    Bounds bounds{shape.points.empty() ? Vec3() : shape.points[0].position};
    for (const Shape::Point& point : shape.points) bounds.Encapsulate(point.position);
    return bounds;
}

/// What is done to a shape after it is made, in the order of these fields.
struct Shaping {
    void Apply(Shape& shape) const;
    void Lean(Shape& shape) const;
    void Roughen(Shape& shape) const;

    Build build;
    std::vector<Vec3> open;
    bool base;
    Vec2 taper, skew;
    // The bend is in degrees over the whole height. Roughness is a distance for ground and a share
    // of the half size for other builds. The level is how far from x = 0 ground keeps its height.
    float bend, rough, level;
    Dice dice;
    bool flat;
    Vec3 axis;
};

// The order matters. Faces are removed while they still look straight along the axes, and the lift
// then measures what is left. Facets come after roughening so that their normals fit the moved
// points. The turn comes last because the steps before it take y as up.
void Shaping::Apply(Shape& shape) const {
    for (const Vec3& direction : open) shapes::RemoveFaces(shape, direction);
    const float lift = base ? -BoundsOf(shape).Min().y : 0;
    for (Shape::Point& point : shape.points) point.position.y += lift;
    if (taper != Vec2(1) || skew != Vec2(0) || bend != 0) Lean(shape);
    if (rough != 0) Roughen(shape);
    if (flat) shapes::Facet(shape);
    // Turning about the cross product takes y to the axis. For -UP that product is zero and gives
    // nothing to turn about, so a half turn about RIGHT is used.
    const Quat turn = axis == -UP ? AngleAxis(180, RIGHT) : AngleAxis(90, glm::cross(UP, axis));
    for (Shape::Point& point : shape.points) point = {turn * point.position, turn * point.normal};
}

void Shaping::Lean(Shape& shape) const {
    const Bounds bounds = BoundsOf(shape);
    // The least height keeps a flat shape, such as a plane, from dividing by zero.
    const float bottom = bounds.Min().y, height = std::max(bounds.Size().y, 1e-3f);
    shapes::Deform(shape, [&](Vec3 point) {
        const float t = (point.y - bottom) / height;
        const Vec2 across = Vec2(point.x, point.z) * glm::mix(Vec2(1), taper, t) + skew * t;
        if (bend == 0) return Vec3(across.x, point.y, across.y);
        // Rolls the height onto an arc, so the line at z = 0 keeps its length. A height of 2 bent
        // by 90 degrees gives a radius of about 1.27, and its top centre ends 1.27 above the
        // bottom and 1.27 towards +z. The bottom stays in place.
        const float angle = bend * DEGREES_TO_RADIANS, radius = height / angle, arm = radius - across.y;
        return Vec3(across.x, bottom + arm * std::sin(angle * t), radius - arm * std::cos(angle * t));
    });
}

void Shaping::Roughen(Shape& shape) const {
    const Vec3 extents = BoundsOf(shape).extents;
    for (Shape::Point& point : shape.points) {
        Vec3& position = point.position;
        // The push comes from the position, so points doubled for their normals move together and
        // no crack opens between faces.
        const Vec3 push = dice.At(position).Within(Vec3(rough));
        if (build == Build::GROUND) {
            // The rim stays straight, so that one piece of ground meets the next.
            const bool isRim = std::abs(position.x) > extents.x - 1e-3f || std::abs(position.z) > extents.z - 1e-3f;
            // With the default level of -1 the inner points also move in height; a level of 2
            // keeps the strip from x = -2 to 2 even.
            if (!isRim) position += push * Vec3(1, std::abs(position.x) > level ? 1 : 0, 1);
        } else {
            position += push * extents;
        }
    }
}

}  // namespace

// Without a shape key the part is left as it was. part.seed has to be set earlier, since the dice
// for roughening are made from it.
void ReadPartShape(const ContentNode& node, ModelPart& part) {
    const ShapeKind* kind = nullptr;
    // The loop goes on after a match in order to catch a second shape.
    for (const ShapeKind& each : KINDS) {
        if (!node[each.key]) continue;
        if (kind) node.Fail(fmt::format("a part has one shape, not both '{}' and '{}'", kind->key, each.key));
        kind = &each;
    }
    if (!kind) return;

    // Read ahead of the rest because roughness also decides the default for "flat".
    const float rough = Get(node["rough"], kind->build == Build::ROCK ? 0.16f : 0.f);
    Shaping shaping{.build = kind->build,
                    .base = Get<bool>(node["base"]),
                    .taper = Get(node["taper"], Vec2(1)),
                    .skew = Get<Vec2>(node["skew"]),
                    .bend = Get<float>(node["bend"]),
                    .rough = rough,
                    .level = Get(node["level"], -1.f),
                    .dice = Dice(part.seed),
                    .flat = Get(node["flat"], rough != 0),
                    .axis = node["axis"] ? ReadDirection(node["axis"]) : UP};
    const ContentNode& open = node["open"];
    for (const ContentNode& each : open.IsScalar() ? std::span(&open, 1) : open.Items()) {
        shaping.open.push_back(ReadDirection(each));
    }

    part.isFaceted = shaping.flat;
    // The capture reads the shape's value now, while the node is at hand; building waits until
    // makeShape is called. Makers hold copies of what they read, so they do not need the node
    // later.
    part.makeShape = [shaping, make = kind->read(node[kind->key], node)] {
        Shape shape = make();
        shaping.Apply(shape);
        return shape;
    };
    const bool liesFlat = kind->build == Build::GROUND || kind->build == Build::DECAL;
    // Ground and decals go without a shadow unless one has already been turned on.
    if (liesFlat && !part.finish.shadow) part.finish.shadow = false;
}

}  // namespace engine
