#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A number in a short format, in the fixed culture. Ties round away from zero.
///
///     "" or "G"       up to 15 significant digits ("G7": up to 7)
///     "F2", "N0"      that many decimals, 2 if not given; N also groups thousands
///     "00.0##"        a picture: '0' is a digit always written, '#' one written if needed, ',' groups thousands
std::string FormatNumber(double value, std::string_view format = "");

}  // namespace engine
