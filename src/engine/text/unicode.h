#pragma once

#include <string>
#include <string_view>

// Text is held as UTF-8. These convert and count it wherever a byte is not the unit that matters.
namespace engine {

/// Stands in for a sequence that is not valid in its encoding.
inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

/// Decodes the character that starts at `offset` (below `text.size()`) and moves `offset` past it.
char32_t NextCharacter(std::string_view text, size_t& offset);
void AppendCharacter(std::string& text, char32_t character);

std::u32string ToUtf32(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(std::u16string_view text);

int CharacterCount(std::string_view text);
/// Like CharacterCount, but a character outside the basic plane counts twice.
int Utf16Length(std::string_view text);

}  // namespace engine
