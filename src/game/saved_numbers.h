#pragma once

#include <string_view>

/// No save holds more helpers than this, unless it is damaged. Each one is made at start-up.
inline constexpr int MAX_SAVED_HELPERS = 999;

/// A saved number that counts or indexes something. Outside `min` to `max` it logs an error and gives the default.
int GetSavedIntInRange(std::string_view key, int defaultValue, int min, int max);

inline int GetSavedHelperCount(std::string_view key) {
    return GetSavedIntInRange(key, 0, 0, MAX_SAVED_HELPERS);
}
