#pragma once

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "utilities/geometry/shape_maths.h"

// An object and the meshes of its active descendants, taken as one model.
namespace Extensions {

using MathHelper::TransformBounds;
using MathHelper::TransformExtents;

inline constexpr int OWN_LAYER = -1;

/// The box, in the object's space, around its meshes and its origin.
engine::Bounds GetLocalMeshBounds(const engine::SceneObject& targ);

/// Draws the model somewhere else, for this frame only. No camera means every camera.
void Draw(engine::Ref<engine::SceneObject> targ, const engine::Mat4& matrix,
          engine::Ref<engine::Camera> camera = nullptr, int layer = OWN_LAYER);
void Draw(engine::Ref<engine::SceneObject> targ, const engine::Transform& transform,
          engine::Ref<engine::Camera> camera = nullptr, int layer = OWN_LAYER);
void Draw(engine::Ref<engine::SceneObject> targ, engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale,
          engine::Ref<engine::Camera> camera = nullptr, int layer = OWN_LAYER);

}  // namespace Extensions
