#pragma once

#include <filesystem>
#include <vector>

#include "tools/synth/dsp.h"

namespace synth {

/// Writes channels of equal length as 16-bit PCM. Throws when the file cannot be written.
void WriteWav(const std::filesystem::path& path, const std::vector<Samples>& channels);

}  // namespace synth
