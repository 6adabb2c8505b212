/*
 * Helpers that blend along a row of colours, space out camel-case names and answer a localisation
 * request with the key itself.
 */
#include <cctype>

#include "engine/core/log.h"
#include "ui/framework/screen_base.h"

engine::Color ScreenBase::getColourFromArray(std::span<const engine::Color> colours, float decimalProgress) {
    const std::size_t count = colours.size();
    if (count < 2) {
        engine::LogMessage("ScreenBase: Must have at least 2 colours in order to use 'getColourFromArray'!");
        return engine::colors::WHITE;
    }
    // The range 0 to 1 is cut into equal segments, and the last colour blends back into the first.
    // With four colours, 0.3 lies in the second segment, and 0.05 / 0.25 puts it 0.2 of the way
    // from colours[1] to colours[2].
    const float segment = 1.0f / count;
    for (std::size_t i = 0; i < count; ++i) {
        if (decimalProgress >= (i + 1) * segment) continue;
        return engine::Lerp(colours[i], colours[(i + 1) % count], std::fmod(decimalProgress, segment) / segment);
    }
    return engine::colors::WHITE;
}

std::string ScreenBase::formatCamelCaseForDebug(std::string_view camelCase) {
    std::string spaced;
    for (const unsigned char character : camelCase) {
        const bool isAscii = character < 0x80;
        const auto upper = static_cast<unsigned char>(std::toupper(character));
        if (spaced.empty()) {
            spaced += static_cast<char>(upper);
            continue;
        }
        // Digits equal their own upper case and so get a space too: "level2Boss" gives "Level 2
        // Boss". Bytes from 0x80 up get none, which keeps multi-byte UTF-8 characters whole.
        if (isAscii && upper == character) spaced += ' ';
        spaced += static_cast<char>(character);
    }
    return spaced;
}

std::string ScreenBase::Localise(std::string key) const {
    engine::LogError("[ScreenBase] Localisation not supported!");
    return key;
}
