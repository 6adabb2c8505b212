/*
 * Turns a part tree into pieces and meshes by walking it with a Cursor, which carries pose, looks,
 * dice and current piece down to the parts inside. FindPieces() walks once to list the pieces;
 * each mesh, when wanted, walks again for the shapes of its own piece, and Bake() sorts those into
 * sections. A piece is known between walks by its number, so the walks must meet the pieces in the
 * same order and make the same random choices. BakeWhole() merges everything into piece 0 instead.
 */
#include "engine/render/model/model_baker.h"

#include <map>

#include "engine/render/assets/mesh.h"
#include "engine/render/dice.h"
#include "engine/render/model/model_part.h"

namespace engine {
namespace {

/// A mesh wider than a few of these is cut into sections of this size, so that most of a landscape can be culled.
constexpr float SECTION_SIZE = 10;
constexpr float WIDEST_UNCUT = 3 * SECTION_SIZE;

/// The looks in force at some depth of the part list.
struct Looks {
    void Take(const PartFinish& finish, size_t copy, Dice dice);
    Color Recolored(Color plain) const;

    Color color;
    std::optional<Color> top;
    float brightness = 1, mottle = 0, glow = 0, shine = 0;
    bool tint = false, shadow = true;
    std::vector<const PartFinish*> recolors;
};

void Looks::Take(const PartFinish& finish, size_t copy, Dice dice) {
    if (!finish.colors.empty()) {
        // Five copies with two colours take 0, 1, 0, 1, 0. The outer top colour goes, as it
        // belonged to the colour replaced here.
        color = finish.colors[copy % finish.colors.size()];
        top.reset();
    }
    if (finish.top) top = finish.top;
    if (finish.vary) brightness *= 1 + dice.Within(*finish.vary);
    mottle = finish.mottle.value_or(mottle);
    glow = finish.glow.value_or(glow);
    shine = finish.shine.value_or(shine);
    tint = finish.tint.value_or(tint);
    shadow = finish.shadow.value_or(shadow);
    // Inner swaps go first, so outer ones see their result: red to blue inside, then blue to green
    // outside, gives green.
    if (!finish.recolor.empty()) recolors.insert(recolors.begin(), &finish);
}

Color Looks::Recolored(Color plain) const {
    for (const PartFinish* finish : recolors) {
        const auto swap = std::ranges::find(finish->recolor, plain, &std::pair<Color, Color>::first);
        if (swap != finish->recolor.end()) plain = swap->second;
    }
    return plain;
}

/// Where the walk of the part list stands.
struct Cursor {
    void Move(const PartPose& pose) {
        matrix *= Compose(pose.position, pose.rotation, pose.scale);
        // A mirror reverses some turns: with mirror.x at -1, 30 degrees about y becomes -30, while
        // a turn about x stays. The mirroring meant here is that from outside, so this comes
        // before the pose's own scale is added.
        const Vec3 axis = Vec3(pose.rotation.x, pose.rotation.y, pose.rotation.z) * mirror * Handedness();
        rotation *= Quat(pose.rotation.w, axis);
        mirror *= Vec3(Sign(pose.scale.x), Sign(pose.scale.y), Sign(pose.scale.z));
    }
    float Handedness() const { return mirror.x * mirror.y * mirror.z; }

    /// From the part to its piece.
    Mat4 matrix{1};
    /// The matrix's turn with the mirroring taken out. A piece's object takes this, and its mesh takes the mirroring.
    Quat rotation;
    Vec3 mirror{1};
    size_t piece = 0;
    bool merges = false;
    Looks looks;
    Dice dice;
};

struct PlacedShape {
    const ModelPart* part;
    Cursor cursor;
};

/// Walks a part list, making every copy, and gathers the pieces and the shapes of one piece or of all.
class Walk {
public:
    /// With no `wanted` piece, only the pieces are gathered.
    Walk(const ModelPart& root, std::optional<size_t> wanted, bool mergesAll) : _wanted(wanted) {
        pieces.emplace_back();
        hasShapes.push_back(false);
        Visit(root, {.merges = mergesAll});
    }

    std::vector<ModelPiece> pieces;
    std::vector<bool> hasShapes;
    std::vector<PlacedShape> shapes;

private:
    void Visit(const ModelPart& part, const Cursor& cursor);
    void VisitCopy(const ModelPart& part, Cursor cursor, size_t copy);
    void StartPiece(const ModelPart& part, Cursor& cursor);
    std::string NameFor(std::string name, const Cursor& cursor) const;

    std::optional<size_t> _wanted;
};

void Walk::Visit(const ModelPart& part, const Cursor& cursor) {
    if (part.once && cursor.Handedness() < 0) return;
    if (cursor.merges && !part.isActive) return;
    // Skips a subtree that cannot start a piece and is not in the wanted one. Its shapes are noted
    // unseen, and the numbering of the pieces does not change.
    if ((!part.hasPieces || cursor.merges) && cursor.piece != _wanted) {
        hasShapes[cursor.piece] = true;
        return;
    }
    size_t count = 1;
    for (const auto& poses : part.copies) count *= poses.size();
    for (size_t copy = 0; copy < count; ++copy) {
        Cursor placed = cursor;
        // Reads `copy` as a number with one digit for each list. With lists of 2 and 3 poses, copy
        // 4 takes 4 / 3 % 2 = 1 and 4 / 1 % 3 = 1. An empty list makes the count 0, so nothing is
        // made or divided.
        size_t stride = count;
        for (const auto& poses : part.copies) {
            stride /= poses.size();
            placed.Move(poses[copy / stride % poses.size()]);
        }
        placed.dice = cursor.dice.With(part.seed).With(uint32_t(copy));
        VisitCopy(part, std::move(placed), copy);
    }
}

void Walk::VisitCopy(const ModelPart& part, Cursor cursor, size_t copy) {
    // A key that no inner part's index reaches, which keeps the part's own rolls apart from
    // theirs.
    Dice dice = cursor.dice.With(~0u);
    cursor.Move({part.pose.position + dice.Within(part.jitter.at),
                 part.pose.rotation * Euler(dice.Within(part.jitter.rot)),
                 part.pose.scale * (1 + dice.Within(part.jitter.scale))});
    cursor.looks.Take(part.finish, copy, dice);
    // After the move, so that the pivot is the part's own place, and before `merges` is set, so
    // that a part with both starts a piece and takes in those inside it.
    if (!part.piece.empty() && !cursor.merges) StartPiece(part, cursor);
    cursor.merges |= part.merges;

    if (part.makeShape) {
        hasShapes[cursor.piece] = true;
        if (cursor.piece == _wanted) shapes.push_back({&part, cursor});
    }
    if (part.model) Visit(part.model->Root(), cursor);
    const Dice own = cursor.dice;
    // The same dice must give the same pick on each walk, or piece numbers would shift. Bits of 7
    // among 3 parts pick part 1.
    const uint32_t pick = dice.With(1).Bits();
    for (uint32_t i = 0; i < part.parts.size(); ++i) {
        cursor.dice = own.With(i);
        if (!part.picksOne || i == pick % part.parts.size()) Visit(part.parts[i], cursor);
    }
}

void Walk::StartPiece(const ModelPart& part, Cursor& cursor) {
    const Vec3 pivot = cursor.matrix[3];
    const Ref<Material> material = part.material ? part.material : pieces[cursor.piece].material;
    pieces.push_back({NameFor(part.piece, cursor), int(cursor.piece), pivot, cursor.rotation, part.isActive, material});
    hasShapes.push_back(false);
    // Place and turn have gone to the piece's object, so both come out of the matrix; scale and
    // mirroring stay for the mesh. `mirror` is kept, as turns further in still need it.
    cursor.matrix[3] = {0, 0, 0, 1};
    cursor.matrix = glm::mat4_cast(glm::conjugate(cursor.rotation)) * cursor.matrix;
    cursor.rotation = {};
    cursor.piece = pieces.size() - 1;
}

/// A mirror image changes sides, and a name already taken gets a number.
std::string Walk::NameFor(std::string name, const Cursor& cursor) const {
    if (cursor.mirror.x < 0 && (name.back() == 'R' || name.back() == 'L')) name.back() = name.back() == 'R' ? 'L' : 'R';
    std::string free = name;
    const auto holdsIt = [&](const ModelPiece& other) {
        return other.parent == int(cursor.piece) && other.name == free;
    };
    // Names must differ among siblings, as ModelRenderer finds a piece's object by name: a second
    // 'Leg' is 'Leg2'.
    for (int number = 2; std::ranges::any_of(pieces, holdsIt); ++number) free = name + std::to_string(number);
    return free;
}

uint8_t ToByte(float share) {
    return uint8_t(Clamp01(share) * 255);
}

void Append(MeshData& mesh, const PlacedShape& placed) {
    const shapes::Shape& shape = placed.part->GetShape();
    const Cursor& cursor = placed.cursor;
    const Looks& looks = cursor.looks;
    const Vec3 x = cursor.matrix[0], y = cursor.matrix[1], z = cursor.matrix[2];
    // Cross products of the axes keep normals square to a stretched surface and, unlike an
    // inverse, exist when a scale is 0. Scaling x by 2 turns (1, 1, 0) into (1, 2, 0). The sign
    // undoes the flip that mirroring brings.
    const glm::mat3 toNormal = glm::mat3(glm::cross(y, z), glm::cross(z, x), glm::cross(x, y)) * cursor.Handedness();
    const Color bottom = looks.Recolored(looks.color), top = looks.top ? looks.Recolored(*looks.top) : bottom;
    float low = INFINITY, high = -INFINITY;
    for (const auto& point : shape.points) {
        low = std::min(low, point.position.y);
        high = std::max(high, point.position.y);
    }

    const uint32_t first = uint32_t(mesh.vertices.size());
    for (uint32_t i = 0; i < shape.points.size(); ++i) {
        const auto& [position, normal] = shape.points[i];
        // A faceted shape takes one brightness for three points in a row, so that a triangle is
        // even; others go by position, so that points that meet match.
        Dice spot = placed.part->isFaceted ? cursor.dice.With(i / 3) : cursor.dice.At(position);
        const Vec3 brightness(looks.brightness * (1 + spot.Within(looks.mottle)));
        const Vec4 color = Lerp(bottom, top, InverseLerp(low, high, position.y)).ToVec4() * Vec4(brightness, 1);
        // Can be zero when the scale flattens the shape; normalizing that would give NaN, so UP
        // stands in.
        const Vec3 turned = toNormal * normal;
        mesh.vertices.push_back({TransformPoint(cursor.matrix, position),
                                 turned == Vec3(0) ? UP : glm::normalize(turned),
                                 {position.x, position.z},
                                 PackColor(color),
                                 ToByte(looks.glow),
                                 ToByte(looks.shine),
                                 ToByte(looks.tint)});
    }
    for (glm::uvec3 triangle : shape.triangles) {
        // Mirroring reverses the winding, and swapping two corners turns it back.
        if (cursor.Handedness() < 0) std::swap(triangle.y, triangle.z);
        mesh.indices.insert(mesh.indices.end(), {first + triangle.x, first + triangle.y, first + triangle.z});
    }
}

MeshData Bake(const Walk& walk) {
    Bounds spread;
    for (const PlacedShape& placed : walk.shapes) spread.Encapsulate(Vec3(placed.cursor.matrix[3]));
    const bool isCut = std::max(spread.Size().x, spread.Size().z) > WIDEST_UNCUT;

    // Keyed by whether it casts no shadow, then by its cell.
    std::map<std::tuple<bool, int, int>, std::vector<const PlacedShape*>> sections;
    for (const PlacedShape& placed : walk.shapes) {
        // A shape goes whole to the cell nearest its origin: x = 14 gives cell 1, x = 16 cell 2.
        const Vec3 cell = isCut ? Vec3(placed.cursor.matrix[3]) / SECTION_SIZE : Vec3();
        sections[{!placed.cursor.looks.shadow, RoundToInt(cell.x), RoundToInt(cell.z)}].push_back(&placed);
    }
    MeshData mesh;
    for (const auto& [key, members] : sections) {
        for (const PlacedShape* placed : members) Append(mesh, *placed);
        mesh.EndSection(!std::get<0>(key));
    }
    return mesh;
}

}  // namespace

std::vector<ModelPiece> FindPieces(const ModelPart& root) {
    Walk walk(root, std::nullopt, false);
    for (size_t i = 0; i < walk.pieces.size(); ++i) {
        if (walk.hasShapes[i])
            walk.pieces[i].mesh = std::make_shared<Mesh>([&root, i] { return Bake({root, i, false}); });
    }
    return std::move(walk.pieces);
}

MeshData BakeWhole(const ModelPart& root) {
    return Bake({root, 0, true});
}

}  // namespace engine
