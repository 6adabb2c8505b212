#pragma once

#include "engine/scene/scene_object.h"

// Small pieces of show that tiles, pickups and stations share.
namespace RaftEffects {

/// False while a level is being built, when nothing should shake, puff or drop in.
bool HasLevelSettled();

/// A copy of the effect under `parent`, destroyed after `seconds`. None for no effect.
engine::Ref<engine::SceneObject> Spawn(engine::Ref<engine::SceneObject> effect, engine::Transform& parent,
                                       float seconds);
/// The pooled puff of something heavy landing.
void PlayImpact(engine::Vec3 position, float seconds = 2);
/// The pooled sparkle of something being picked up.
void PlayCollect(engine::Vec3 position);

/// Any whole number of degrees about the vertical.
engine::Quat RandomHeading();
/// A unit vector in the plane of the deck.
engine::Vec3 RandomDirection();

}  // namespace RaftEffects
