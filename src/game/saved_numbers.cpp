#include "game/saved_numbers.h"

#include "engine/core/log.h"
#include "storage/save_data/save_data_facade.h"

int GetSavedIntInRange(std::string_view key, int defaultValue, int min, int max) {
    const int value = VeltoEngine::SaveData::SaveDataFacade::GetInt(key, defaultValue);
    if (value == defaultValue || (value >= min && value <= max)) return value;
    engine::LogError("The saved value {} of \"{}\" is out of range; using {}", value, key, defaultValue);
    return defaultValue;
}
