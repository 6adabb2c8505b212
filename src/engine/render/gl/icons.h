#pragma once

#include "engine/render/display/picture.h"

namespace engine {

class Model;

/// Draws a model as its `icon` settings say, on a clear ground. Needs a Display. It may be called in the middle of a
/// frame: the target, and the state that a FrameLayer is promised, are left as they were.
Picture RenderIcon(const Model& model);

}  // namespace engine
