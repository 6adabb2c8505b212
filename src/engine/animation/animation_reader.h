#pragma once

#include <vector>

#include "engine/animation/animation_set.h"

// The readers behind AnimationSet. They throw ContentError.
namespace engine::detail {

/// Adds the pieces that the clip names to `pieces`.
AnimationClip ReadClip(const ContentNode& node, std::vector<AnimationSet::Piece>& pieces);

AnimatorParameter ReadParameter(const ContentNode& node);
/// `set` has its clips and parameters already.
AnimatorLayer ReadLayer(const ContentNode& node, const AnimationSet& set);

/// The number that a node stands under in its map.
float ReadKeyNumber(const ContentNode& node);

}  // namespace engine::detail
