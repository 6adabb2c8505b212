/*
 * Small helpers that turn text and sizes into keys and labels, and one that makes a texture of a
 * single colour. They keep no state between calls.
 */
#include "utilities/utils.h"

#include <array>
#include <cmath>

#include "engine/render/assets/texture.h"
#include "engine/text/number_format.h"
#include "engine/text/string_helpers.h"
#include "engine/text/unicode.h"

namespace Utils {
namespace {

constexpr std::array<std::string_view, 5> _fileSizeSuffixes = {"B", "KB", "MB", "GB", "TB"};
constexpr double UNIT_STEP = 1024;

// Takes an int so that a UTF-16 unit arrives whole. Cut to a char, U+0141 would pass for 'A',
// which is 0x41.
bool IsUpper(int c) {
    return c >= 'A' && c <= 'Z';
}

bool IsLower(int c) {
    return c >= 'a' && c <= 'z';
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

/// Only a capital starts a word, so digits stay with the word before them.
bool StartsWord(char before, char here, char after) {
    if (before == '_' || after == '_') return false;
    return IsUpper(here) && (IsLower(after) || IsLower(before));
}

}  // namespace

std::string MakeSafeIDStr(std::string_view unsafeIDStr) {
    std::string safe;
    // A character outside the basic plane is two units, so it gives two underscores. Different
    // texts can give the same key: "a-b" and "a b" both become "a_b".
    for (const char16_t unit : engine::ToUtf16(unsafeIDStr)) {
        safe += IsUpper(unit) || IsLower(unit) || IsDigit(unit) ? static_cast<char>(unit) : '_';
    }
    return safe;
}

std::string MemSizeToString(int64_t bytes, std::string_view numberFormat, int minSuffixLength) {
    double size = static_cast<float>(bytes);
    size_t unit = 0;
    // Stops at the last suffix, so 2048 TB stays in TB. 1536 is divided once and gives 1.5 with
    // KB; negative sizes scale alike.
    for (; std::abs(size) >= UNIT_STEP && unit + 1 < _fileSizeSuffixes.size(); ++unit) size /= UNIT_STEP;
    return engine::FormatNumber(size, numberFormat) + " " + engine::PadRight(_fileSizeSuffixes[unit], minSuffixLength);
}

std::string FormatLikeInspectorVariable(std::string_view fieldName) {
    while (fieldName.starts_with('_')) fieldName.remove_prefix(1);
    std::string label = engine::ToUpper(fieldName.substr(0, 1));
    for (size_t i = 1; i < fieldName.size(); ++i) {
        const char after = i + 1 < fieldName.size() ? fieldName[i + 1] : ' ';
        // "myHTTPServer" gives "My HTTP Server": H follows a small letter and S precedes one,
        // while T and P do neither.
        if (StartsWord(fieldName[i - 1], fieldName[i], after)) label += ' ';
        label += fieldName[i];
    }
    return label;
}

std::unique_ptr<engine::Texture> GetSolidTexture(engine::Color colour, int width, int height) {
    return std::make_unique<engine::Texture>(engine::Picture({width, height}, colour));
}

}  // namespace Utils
