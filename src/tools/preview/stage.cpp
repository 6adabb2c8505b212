/*
 * Sets up a temporary studio and aims its camera at a box. Camera and sun hang under one root
 * object, whose own renderer carries the floor, so removing the root removes them all. Each call
 * of Frame lays a new floor, then either applies the fixed camera from the options or works out
 * from the box's corners how far back the eye must stand.
 */
#include "tools/preview/stage.h"

#include "engine/assets/content_node.h"
#include "engine/assets/palette.h"
#include "engine/render/assets/mesh.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace preview {

using namespace engine;

namespace {

// Degrees. DistanceToFit reckons with this constant and not with the camera's present value, so
// Frame has to set the same angle.
constexpr float FIELD_OF_VIEW = 28;
constexpr float MARGIN = 1.06f;
constexpr int FLOOR_SQUARES = 24;
// Keeps the floor just below the subject's underside, as two surfaces at the same height would
// flicker through each other.
constexpr float FLOOR_GAP = 0.02f;

}  // namespace

Stage::Stage(const Options& options) : _options(options), _root(SceneObject::Create("Stage")) {
    _camera = SceneObject::Create("Camera", _root->GetTransform()).AddComponent<Camera>();
    _light = SceneObject::Create("Sun", _root->GetTransform()).AddComponent<Light>();
    _light->GetTransform().SetRotation(LookRotation(Light::DefaultDirection()));
    _light->shadows = !options.low;
    _root->AddComponent<MeshRenderer>().SetCastsShadow(false);
}

Stage::~Stage() {
    // The renderer holds a plain pointer to _floor, which is freed once this body ends, so the
    // root is switched off before anything else.
    _root->SetActive(false);
    Destroy(_root);
}

void Stage::Frame(const Bounds& subject, Vec2 view) {
    LayFloor(subject);
    Transform& eye = _camera->GetTransform();
    if (const std::vector<float>& fixed = _options.camera; !fixed.empty()) {
        eye.SetLocalPose({fixed[0], fixed[1], fixed[2]}, Euler({fixed[3], fixed[4], 0}), Vec3(1));
        _camera->SetFieldOfView(fixed[5]);
        return;
    }
    // The pitch is applied first and the turn about the vertical second, which keeps the horizon
    // level. At turn 0 the eye stands on the subject's FORWARD side and looks back at it.
    const Quat turn = AngleAxis(180 + view.x, UP), rotation = turn * AngleAxis(view.y, RIGHT);
    _camera->SetFieldOfView(FIELD_OF_VIEW);
    const float distance = DistanceToFit(subject, rotation) * MARGIN / _options.zoom;
    const float radius = glm::length(subject.extents);
    eye.SetLocalPose(_options.focus.value_or(subject.center) - rotation * FORWARD * distance, rotation, Vec3(1));
    // Both clip planes grow with the subject. At distance 20 and radius 5 they lie at 1 and 144,
    // which leaves room for the floor behind it.
    _camera->SetNearClip(distance / 20);
    _camera->SetFarClip(distance + radius * 20 + FLOOR_SQUARES);
    // The sun turns with the view, so that every side is seen in the light it would have facing the game's camera.
    _light->GetTransform().SetRotation(turn * LookRotation(Light::DefaultDirection()));
    _light->shadowDistance = (distance + radius * 2) * 1.2f;
}

int Stage::FloorTriangles() const {
    return _root->GetComponent<MeshRenderer>()->IsVisible() && _floor ? _floor->TriangleCount() : 0;
}

// A corner at depth z from the centre is in view if |x| is at most (distance + z) * slope, so the
// distance must be at least |x| / slope - z, and likewise for y. With the slope 0.249 of 28
// degrees, a corner at y = 1, z = -1 needs 5.01. The starting value keeps the eye off the centre
// of an empty box.
float Stage::DistanceToFit(const Bounds& subject, Quat rotation) const {
    const Vec2 slopes = Vec2(_camera->Aspect(), 1) * std::tan(FIELD_OF_VIEW * DEGREES_TO_RADIANS / 2);
    float distance = 0.1f;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the number picks one sign: corner 5, binary 101, is (1, -1, 1).
        const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const Vec3 seen = glm::conjugate(rotation) * (subject.extents * sign);
        distance = std::max({distance, std::abs(seen.x) / slopes.x - seen.z, std::abs(seen.y) / slopes.y - seen.z});
    }
    return distance;
}

void Stage::LayFloor(const Bounds& subject) {
    if (_options.ground == "none") return;
    const Color color = ColorFromText(_options.ground, {});
    const float side = glm::length(subject.extents) > FLOOR_SQUARES / 2.f ? 10 : 1;
    // The middle snaps to whole squares, so the pattern keeps its place in the world when the
    // subject shifts. The height is that of the ground or of the subject's lowest point if that is
    // deeper: a bottom at -1 puts the floor at -1.02, one at 2 leaves it at -0.02.
    const Vec3 middle(Round(subject.center.x / side) * side, std::min(subject.Min().y, 0.f) - FLOOR_GAP,
                      Round(subject.center.z / side) * side);
    MeshData data;
    for (int x = -FLOOR_SQUARES; x < FLOOR_SQUARES; ++x) {
        for (int z = -FLOOR_SQUARES; z < FLOOR_SQUARES; ++z) {
            const glm::u8vec4 shade = PackColor(color.ToVec4() * ((x + z) % 2 == 0 ? 1.f : 0.965f));
            // Neighbouring squares share no vertices, otherwise their two shades would blend into
            // each other.
            for (const Vec3& corner : {Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 1), Vec3(1, 0, 0)}) {
                data.vertices.push_back({.position = middle + (Vec3(x, 0, z) + corner) * side, .color = shade});
            }
            data.CloseQuad();
        }
    }
    // This frees the previous floor, so the renderer must get the new pointer before anything is
    // drawn.
    _floor = std::make_unique<Mesh>(std::move(data));
    _root->GetComponent<MeshRenderer>()->SetSharedMesh(_floor.get());
}

}  // namespace preview
