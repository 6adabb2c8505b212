#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <boost/describe.hpp>

#include "framework/job_counter.h"
#include "storage/save_data/i_save_data_group.h"
#include "storage/save_data/save_data_backend.h"

namespace VeltoEngine::SaveData {

/// A named set of typed values over one back-end. A back-end cannot list its keys, so the group stores a list of
/// its own, "key:TYPE;key:TYPE", and adopts any unlisted key that it is asked for and finds.
class SaveDataGroup final : public ISaveDataGroup {
public:
    /// UNKNOWN marks an adopted key that has not been written since.
    enum class EValueType { UNKNOWN = -1, NULL_, INT, FLOAT, STRING, BOOL, LONG, ULONG, DOUBLE, DATE_TIME };
    BOOST_DESCRIBE_NESTED_ENUM(EValueType, UNKNOWN, NULL_, INT, FLOAT, STRING, BOOL, LONG, ULONG, DOUBLE, DATE_TIME)

    /// One entry of the key list.
    struct KeyData {
        std::string _key;
        std::string _fullKey;
        EValueType _valueType;
    };

    /// A value type and its name in stored text.
    struct ValueTypeData {
        EValueType _valueType;
        std::string_view _serializedTypeId;
    };

    static constexpr const char* S_LOG_TAG = "[SaveDataGroup] ";
    static constexpr const char* KEY_LIST_KEY = "SDGKLK";
    static constexpr char KEY_LIST_KEY_SEPARATOR = ';';
    static constexpr char KEY_LIST_TYPE_SEPARATOR = ':';

    SaveDataGroup() = default;
    /// Loads the key list. With `isPrefixKeys`, keys are stored as "<groupId>_<key>".
    SaveDataGroup(std::string groupId, bool isPrefixKeys);
    SaveDataGroup(const SaveDataGroup&) = delete;
    SaveDataGroup& operator=(const SaveDataGroup&) = delete;

    /// Null when the table has no such row.
    static const ValueTypeData* GetValueTypeData(EValueType valueType);
    static const ValueTypeData* GetValueTypeData(std::string_view serializedValueTypeid);
    /// Throws std::invalid_argument for a key that would break the stored list.
    static void ValidateKey(std::string_view key);

    const std::string& _pGroupId() const { return _groupId; }
    std::string GetFullKey(std::string_view key) const;

    /// A deleted group answers every ISaveDataGroup operation with an error.
    bool _pIsDeleted() const { return _isDeleted; }
    void _pIsDeleted(bool value) { _isDeleted = value; }

    /// The group's own back-end, else the facade's default one, else null.
    ISaveDataBackend* _pBackend() const;
    const std::shared_ptr<ISaveDataBackend>& _pNonDefaultBackend() const { return _nonDefaultBackend; }
    void _pNonDefaultBackend(std::shared_ptr<ISaveDataBackend> value) { SetNonDefaultBackend(std::move(value)); }
    /// A change of back-end reloads the key list.
    void SetNonDefaultBackend(std::shared_ptr<ISaveDataBackend> newBackend);
    void SetDefaultBackend() { SetNonDefaultBackend(nullptr); }

    bool HasKey(std::string_view key) override;

    bool GetBool(std::string_view key, bool defaultValue) override;
    int GetInt(std::string_view key, int defaultValue) override;
    int64_t GetLong(std::string_view key, int64_t defaultValue) override;
    uint64_t GetULong(std::string_view key, uint64_t defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    double GetDouble(std::string_view key, double defaultValue) override;
    std::string GetString(std::string_view key, const std::string& defaultValue) override;
    engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue) override;

    void SetBool(std::string_view key, bool value) override;
    void SetInt(std::string_view key, int value) override;
    void SetLong(std::string_view key, int64_t value) override;
    void SetULong(std::string_view key, uint64_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetDouble(std::string_view key, double value) override;
    void SetString(std::string_view key, const std::string& value) override;
    void SetDateTime(std::string_view key, engine::DateTime value) override;

    void DeleteAll() override;
    void DeleteKey(std::string_view key) override;

    void Save();
    void Load();

    /// The group as text, one "key|TYPE|value" line for each entry. One that no line can hold is logged and left out.
    std::string Serialize();
    /// Writes the values of such a text, and logs and skips its bad lines. Other keys stay, and nothing is saved yet.
    void Deserialize(std::string_view serialized);
    std::optional<std::string> SerializeEntry(std::string_view key);
    static std::optional<std::string> SerializeEntry(std::string_view key, const ValueTypeData* valueTypeData,
                                                     std::string_view valueStr);
    bool DeserializeEntry(std::string_view serialized);
    static bool DeserializeEntry(std::string_view serialized, std::string& keyOut,
                                 const ValueTypeData*& valueTypeDataOut, std::string& valueStrOut);
    /// One value as the text of a line. A float keeps 7 digits.
    std::optional<std::string> GetValue(std::string_view key, const ValueTypeData& valueTypeData);
    bool SetValue(std::string_view key, const std::string& valueStr, const ValueTypeData& valueTypeData);

    // There is no server for remote copies: each of these only calls back.
    void UploadToServer(std::string_view tag, const std::function<void()>& onComplete);
    void SearchServer(std::string_view deviceID, std::string_view tag, int resultsPerPage, int pageIdx,
                      const std::function<void()>& onResult);
    void DownloadFromServer(std::string_view saveDataId, const std::function<void()>& onComplete);

private:
    template <class Value, class Getter>
    Value Read(std::string_view key, const Value& defaultValue, Getter get);
    template <class Value, class Setter>
    void Write(const char* operation, std::string_view key, EValueType valueType, const Value& value, Setter set);
    std::optional<std::string> FindString(std::string_view key);
    bool CheckNotDeleted() const;
    void LogError(std::string_view text) const;

    std::shared_ptr<KeyData> FindKeyData(std::string_view key);
    std::shared_ptr<KeyData> EnsureKeyData(std::string_view key, EValueType valueType);
    std::shared_ptr<KeyData> AddKeyData(std::string_view key, EValueType valueType);
    void RemoveKeyData(const std::shared_ptr<KeyData>& entry);
    void ChangeKeyList(const std::function<void()>& change);

    void InitKeyData();
    void OnKeyListChanged();
    std::string SerializeKeyList() const;
    void DeserializeKeyList(const std::string& text);
    void ValidateKeyList();

    std::string _groupId;
    bool _isPrefixKeys = false;
    std::shared_ptr<ISaveDataBackend> _nonDefaultBackend;
    std::vector<std::shared_ptr<KeyData>> _keyDataList;
    std::map<std::string, std::shared_ptr<KeyData>, std::less<>> _keyDataDict;
    /// Nested changes of the list count as one, and write it once.
    JobCounter _keyListChanges{[this] { OnKeyListChanged(); }};
    bool _isDeleted = false;
};

}  // namespace VeltoEngine::SaveData
