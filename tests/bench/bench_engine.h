#pragma once

#include "engine/engine.h"

namespace bench {

inline constexpr float FRAME = 1.0f / 60;

/// The one engine that all benchmarks share, with the last one's objects destroyed. It sees tests/fixtures.
engine::Engine& EmptyEngine();

}  // namespace bench
