/*
 * Declares the back-end that SaveDataFacade starts out with, an implementation of ISaveDataBackend
 * without data members. Instances are therefore interchangeable as far as stored values go. The
 * facade still compares back-ends by pointer, so two instances count as different ones there.
 */
#pragma once

#include "storage/save_data/save_data_backend.h"

namespace VeltoEngine::SaveData {

/// The back-end over the engine's preference store, in the encodings of PlayerPrefsUtils.
class SaveDataBackend_PlayerPrefs : public ISaveDataBackend {
public:
    static constexpr const char* LOG_TAG = "[SaveDataBackend_PlayerPrefs] ";

    // The same for every instance: it tells the kind of store, not the object.
    std::string _pSaveDataBackendId() const override { return "PlayerPrefs"; }
    bool HasKey(std::string_view key) override;

    // The getters return the default for an absent key, and those whose values are kept as text
    // also do so when the text does not parse.
    bool GetBool(std::string_view key, bool defaultValue) override;
    int GetInt(std::string_view key, int defaultValue) override;
    int64_t GetLong(std::string_view key, int64_t defaultValue) override;
    uint64_t GetULong(std::string_view key, uint64_t defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    double GetDouble(std::string_view key, double defaultValue) override;
    std::string GetString(std::string_view key, const std::string& defaultValue) override;

    void SetBool(std::string_view key, bool value) override;
    void SetInt(std::string_view key, int value) override;
    void SetLong(std::string_view key, int64_t value) override;
    void SetULong(std::string_view key, uint64_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetDouble(std::string_view key, double value) override;
    void SetString(std::string_view key, const std::string& value) override;

    void DeleteKey(std::string_view key) override;
    /// The store is always loaded.
    void Load() override {}
    // The setters pass their values on at once and buffer nothing here, so a flush is all that is
    // left to do.
    void Save() override;
};

}  // namespace VeltoEngine::SaveData
