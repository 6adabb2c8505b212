/*
 * Reads saved integers and checks them against bounds, falling back to the default or holding at
 * the bound passed, with an error logged either way.
 */
#include "game/saved_numbers.h"

#include <algorithm>

#include "engine/core/log.h"
#include "storage/save_data/save_data_facade.h"

namespace {

int GetSavedInt(std::string_view key, int defaultValue) {
    return VeltoEngine::SaveData::SaveDataFacade::GetInt(key, defaultValue);
}

bool IsInRange(int value, int defaultValue, int min, int max) {
    // The default passes even outside the bounds, since an absent key gives it: with default -1
    // and bounds 0 to 5, -1 is no error.
    return value == defaultValue || (value >= min && value <= max);
}

}  // namespace

int GetSavedIntInRange(std::string_view key, int defaultValue, int min, int max) {
    const int value = GetSavedInt(key, defaultValue);
    if (IsInRange(value, defaultValue, min, max)) return value;
    engine::LogError("The saved value {} of \"{}\" is out of range; using {}", value, key, defaultValue);
    return defaultValue;
}

int GetSavedIntHeldInRange(std::string_view key, int defaultValue, int min, int max) {
    const int value = GetSavedInt(key, defaultValue);
    if (IsInRange(value, defaultValue, min, max)) return value;
    // With bounds 0 to 200, 250 becomes 200 and -3 becomes 0.
    const int held = std::clamp(value, min, max);
    engine::LogError("The saved value {} of \"{}\" is out of range; holding it at {}", value, key, held);
    return held;
}
