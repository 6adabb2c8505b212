#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace engine {
class Texture;
}

namespace Utils {

/// Turns every UTF-16 unit but an ASCII letter, digit or '_' into '_', which makes the text fit for a save key.
std::string MakeSafeIDStr(std::string_view unsafeIDStr);

/// "1.5 KB". The format is that of engine::FormatNumber; the unit is padded on the right to `minSuffixLength`.
std::string MemSizeToString(int64_t bytes, std::string_view numberFormat = "", int minSuffixLength = 0);

/// "_myFieldName" gives "My Field Name".
std::string FormatLikeInspectorVariable(std::string_view fieldName);

std::unique_ptr<engine::Texture> GetSolidTexture(engine::Color colour, int width, int height);

}  // namespace Utils
