#pragma once

#include <map>
#include <string>

#include "engine/assets/content_node.h"
#include "tools/synth/piece.h"

// docs/content/sound.md has the formats. A mistake throws an engine::ContentError.
namespace synth {

using Instruments = std::map<std::string, Instrument>;

Instruments ReadInstruments(const engine::ContentNode& file);

/// Reads the entry `recipe` of the map `entries`: an effect's layers, a score, or a variant of another entry.
Piece ReadPiece(const engine::ContentNode& recipe, const engine::ContentNode& entries, const Instruments& instruments);

}  // namespace synth
