#include "storage/save_data/save_data_backend.h"

namespace VeltoEngine::SaveDataBackendExtensions {

engine::DateTime GetDateTime(ISaveDataBackend& backend, std::string_view key, engine::DateTime defaultValue) {
    return engine::DateTime::Parse(backend.GetString(key, "")).value_or(defaultValue);
}

void SetDateTime(ISaveDataBackend& backend, std::string_view key, engine::DateTime value) {
    backend.SetString(key, value.ToString());
}

void SetDate(ISaveDataBackend& backend, std::string_view key, engine::DateTime value) {
    backend.SetString(key, value.ToDateString());
}

}  // namespace VeltoEngine::SaveDataBackendExtensions
