#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Names and values in order; a name may repeat.
using FormFields = std::vector<std::pair<std::string, std::string>>;

/// Percent-encodes every byte but letters, digits and "-._~".
std::string EscapeUrl(std::string_view text);
/// Undoes percent-encoding, and reads '+' as a blank.
std::string UnescapeUrl(std::string_view text);
/// "name=value&name=value", escaped.
std::string EncodeForm(const FormFields& fields);

}  // namespace engine
