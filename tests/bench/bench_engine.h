#pragma once

#include <string>

#include "engine/engine.h"

namespace bench {

inline constexpr float FRAME = 1.0f / 60;

/// The one engine that all benchmarks share, with the last one's objects destroyed. It sees tests/fixtures.
engine::Engine& EmptyEngine();

/// Writes a content file that only the benchmarks see, e.g. `WriteContent("templates/Crate", "components: ...")`.
void WriteContent(const std::string& name, const std::string& yaml);

}  // namespace bench
