#pragma once

#include <string>
#include <string_view>
#include <vector>

// Case and blanks are those of ASCII, whatever the locale. Other characters pass through unchanged.
namespace engine {

/// Cuts at every separator and keeps empty pieces: n separators give n + 1 pieces.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::vector<std::string> Split(std::string_view text, char separator);
/// Split, without the empty pieces.
std::vector<std::string> SplitNonEmpty(std::string_view text, char separator);
/// Cuts at LF, CR or CR LF. A break at the very end starts no further line.
std::vector<std::string> SplitLines(std::string_view text);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

/// The text without outer blanks, tabs and line breaks. The result points into `text`.
std::string_view Trim(std::string_view text);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// Negative, zero or positive as `a` sorts before, with or after `b`.
int CompareIgnoreCase(std::string_view a, std::string_view b);

/// Fills up to `width` UTF-16 units; a longer text is left as it is.
std::string PadLeft(std::string_view text, int width, char fill = ' ');
std::string PadRight(std::string_view text, int width, char fill = ' ');

}  // namespace engine
