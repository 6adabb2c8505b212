/*
 * Converts between UTF-8, UTF-16 and UTF-32. NextCharacter does the UTF-8 decoding and
 * AppendCharacter the encoding; the other conversions loop over them, and the counts measure a
 * converted copy. Invalid input becomes REPLACEMENT_CHARACTER and the conversion goes on. Both
 * share the idea of a tail, the number of continuation bytes, which indexes the two tables.
 */
#include "engine/text/unicode.h"

namespace engine {
namespace {

constexpr char32_t FIRST_HIGH_SURROGATE = 0xD800;
constexpr char32_t FIRST_LOW_SURROGATE = 0xDC00;
constexpr char32_t LAST_SURROGATE = 0xDFFF;
constexpr char32_t FIRST_SUPPLEMENTARY = 0x10000;
constexpr char32_t LAST_CHARACTER = 0x10FFFF;

/// The smallest character that needs as many continuation bytes as the index.
constexpr char32_t SMALLEST_WITH_TAIL[] = {0, 0x80, 0x800, FIRST_SUPPLEMENTARY};
// The marker bits of a lead byte, by the same index; 0 is plain ASCII, which has none.
constexpr unsigned char LEAD_BITS[] = {0, 0xC0, 0xE0, 0xF0};

bool IsHighSurrogate(char32_t unit) {
    return unit >= FIRST_HIGH_SURROGATE && unit < FIRST_LOW_SURROGATE;
}

bool IsLowSurrogate(char32_t unit) {
    return unit >= FIRST_LOW_SURROGATE && unit <= LAST_SURROGATE;
}

bool IsCharacter(char32_t value) {
    return value <= LAST_CHARACTER && !IsHighSurrogate(value) && !IsLowSurrogate(value);
}

}  // namespace

char32_t NextCharacter(std::string_view text, size_t& offset) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the ASCII test; unsigned
    // char prevents that.
    const unsigned char lead = text[offset++];
    if (lead < 0x80) return lead;
    // A continuation byte without a lead, or a byte that starts no sequence. Only this byte is
    // consumed, so decoding resumes at the next one.
    if (lead < 0xC0 || lead >= 0xF8) return REPLACEMENT_CHARACTER;

    const int tail = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // Removing the marker leaves the top bits, and each further byte adds six: E2 82 AC goes 0x2,
    // 0x82, 0x20AC.
    char32_t character = lead - LEAD_BITS[tail];
    for (int i = 0; i < tail; ++i) {
        // The size is tested before the byte is read. A byte that does not continue the sequence
        // is left for the next call, so E2 41 gives a replacement and then 'A'.
        if (offset == text.size() || (text[offset] & 0xC0) != 0x80) return REPLACEMENT_CHARACTER;
        character = character << 6 | (text[offset++] & 0x3F);
    }
    // Refuses characters written longer than needed, such as C0 80 for 0, as well as encoded
    // surrogates and values above the last character.
    return character >= SMALLEST_WITH_TAIL[tail] && IsCharacter(character) ? character : REPLACEMENT_CHARACTER;
}

void AppendCharacter(std::string& text, char32_t character) {
    // Has to come before the length is chosen, because a value that is too large would spill over
    // the lead byte's marker bits.
    if (!IsCharacter(character)) character = REPLACEMENT_CHARACTER;
    int tail = 3;
    while (character < SMALLEST_WITH_TAIL[tail]) --tail;
    // 0x20AC has a tail of 2: the lead is 0xE0 | 0x2, or E2, and the loop then writes 82 and AC.
    text += static_cast<char>(LEAD_BITS[tail] | character >> 6 * tail);
    while (tail-- > 0) text += static_cast<char>(0x80 | (character >> 6 * tail & 0x3F));
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string characters;
    for (size_t offset = 0; offset < text.size();) characters += NextCharacter(text, offset);
    return characters;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t character : ToUtf32(text)) {
        if (character < FIRST_SUPPLEMENTARY) {
            units += static_cast<char16_t>(character);
        } else {
            // 0x1F600 less 0x10000 is 0xF600, whose upper bits give D83D and lower ten DE00. The
            // low half can skip the subtraction, as 0x10000 has no bits there.
            units += static_cast<char16_t>(FIRST_HIGH_SURROGATE + ((character - FIRST_SUPPLEMENTARY) >> 10));
            units += static_cast<char16_t>(FIRST_LOW_SURROGATE + (character & 0x3FF));
        }
    }
    return units;
}

std::string ToUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t character : text) AppendCharacter(bytes, character);
    return bytes;
}

std::string ToUtf8(std::u16string_view text) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t character = text[i];
        // A surrogate without its partner is not joined; AppendCharacter then writes a replacement
        // for it. For a pair, the ++i below steps over the low half.
        if (IsHighSurrogate(character) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            const char32_t low = text[++i] - FIRST_LOW_SURROGATE;
            character = FIRST_SUPPLEMENTARY + ((character - FIRST_HIGH_SURROGATE) << 10) + low;
        }
        AppendCharacter(bytes, character);
    }
    return bytes;
}

int CharacterCount(std::string_view text) {
    return static_cast<int>(ToUtf32(text).size());
}

int Utf16Length(std::string_view text) {
    return static_cast<int>(ToUtf16(text).size());
}

}  // namespace engine
