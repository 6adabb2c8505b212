/*
 * Gives typed access to the saved values of one group by passing reads and writes on to a back-end
 * under each key's full name. The typed getters go through Read and the setters through Write;
 * both check the group and the back-end first, then ask the key list for the entry. A setter lists
 * its key before it stores the value, and a delete removes the stored value before the entry,
 * which holds the full name that the back-end needs.
 */
#include "storage/save_data/save_data_group.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "storage/save_data/save_data_facade.h"

namespace VeltoEngine::SaveData {

SaveDataGroup::SaveDataGroup(std::string groupId, bool isPrefixKeys)
    : _groupId(std::move(groupId)), _isPrefixKeys(isPrefixKeys) {
    InitKeyData();
}

void SaveDataGroup::ValidateKey(std::string_view key) {
    // The braces build the two-character text ";:". Parentheses would mean a count and a
    // character, 59 colons, and a key with a semicolon would pass.
    if (key.find_first_of(std::string{KEY_LIST_KEY_SEPARATOR, KEY_LIST_TYPE_SEPARATOR}) == key.npos) return;
    throw std::invalid_argument(fmt::format("Invalid save data key: {}", key));
}

std::string SaveDataGroup::GetFullKey(std::string_view key) const {
    // Key "runs" of group "Stats" is stored as "Stats_runs". Without the prefix, groups over one
    // back-end share the same names, that of the key list included.
    return _isPrefixKeys ? fmt::format("{}_{}", _groupId, key) : std::string(key);
}

ISaveDataBackend* SaveDataGroup::_pBackend() const {
    return _nonDefaultBackend ? _nonDefaultBackend.get() : SaveDataFacade::_pDefaultBackend().get();
}

void SaveDataGroup::SetNonDefaultBackend(std::shared_ptr<ISaveDataBackend> newBackend) {
    if (newBackend == _nonDefaultBackend) return;
    _nonDefaultBackend = std::move(newBackend);
    // The list describes what one back-end holds, so it is read anew after the pointer has
    // changed.
    InitKeyData();
}

// A missing key gives the default without asking the back-end for a value. The entry's type is not
// compared, so GetInt on a key listed as FLOAT still goes to the back-end. std::invoke lets the
// getter be a member of ISaveDataBackend or a plain function that takes the back-end first, as for
// dates.
template <class Value, class Getter>
Value SaveDataGroup::Read(std::string_view key, const Value& defaultValue, Getter get) {
    if (!CheckNotDeleted() || !_pBackend()) return defaultValue;
    const auto entry = FindKeyData(key);
    return entry ? std::invoke(get, *_pBackend(), entry->_fullKey, defaultValue) : defaultValue;
}

template <class Value, class Setter>
void SaveDataGroup::Write(const char* operation, std::string_view key, EValueType valueType, const Value& value,
                          Setter set) {
    if (!CheckNotDeleted()) return;
    if (!_pBackend()) return LogError(fmt::format("{}( {} ): No backend", operation, key));
    std::invoke(set, *_pBackend(), EnsureKeyData(key, valueType)->_fullKey, value);
}

// May write: FindKeyData adopts a stored key that is not listed yet, and so changes the key list.
bool SaveDataGroup::HasKey(std::string_view key) {
    return CheckNotDeleted() && FindKeyData(key);
}

bool SaveDataGroup::GetBool(std::string_view key, bool defaultValue) {
    return Read(key, defaultValue, &ISaveDataBackend::GetBool);
}

int SaveDataGroup::GetInt(std::string_view key, int defaultValue) {
    return Read(key, defaultValue, &ISaveDataBackend::GetInt);
}

int64_t SaveDataGroup::GetLong(std::string_view key, int64_t defaultValue) {
    return Read(key, defaultValue, &ISaveDataBackend::GetLong);
}

uint64_t SaveDataGroup::GetULong(std::string_view key, uint64_t defaultValue) {
    return Read(key, defaultValue, &ISaveDataBackend::GetULong);
}

float SaveDataGroup::GetFloat(std::string_view key, float defaultValue) {
    return Read(key, defaultValue, &ISaveDataBackend::GetFloat);
}

double SaveDataGroup::GetDouble(std::string_view key, double defaultValue) {
    return Read(key, defaultValue, &ISaveDataBackend::GetDouble);
}

std::string SaveDataGroup::GetString(std::string_view key, const std::string& defaultValue) {
    return Read(key, defaultValue, &ISaveDataBackend::GetString);
}

engine::DateTime SaveDataGroup::GetDateTime(std::string_view key, engine::DateTime defaultValue) {
    return Read(key, defaultValue, SaveDataBackendExtensions::GetDateTime);
}

void SaveDataGroup::SetBool(std::string_view key, bool value) {
    Write("SetBool", key, EValueType::BOOL, value, &ISaveDataBackend::SetBool);
}

void SaveDataGroup::SetInt(std::string_view key, int value) {
    Write("SetInt", key, EValueType::INT, value, &ISaveDataBackend::SetInt);
}

void SaveDataGroup::SetLong(std::string_view key, int64_t value) {
    Write("SetLong", key, EValueType::LONG, value, &ISaveDataBackend::SetLong);
}

void SaveDataGroup::SetULong(std::string_view key, uint64_t value) {
    Write("SetULong", key, EValueType::ULONG, value, &ISaveDataBackend::SetULong);
}

void SaveDataGroup::SetFloat(std::string_view key, float value) {
    Write("SetFloat", key, EValueType::FLOAT, value, &ISaveDataBackend::SetFloat);
}

void SaveDataGroup::SetDouble(std::string_view key, double value) {
    Write("SetDouble", key, EValueType::DOUBLE, value, &ISaveDataBackend::SetDouble);
}

void SaveDataGroup::SetString(std::string_view key, const std::string& value) {
    Write("SetString", key, EValueType::STRING, value, &ISaveDataBackend::SetString);
}

void SaveDataGroup::SetDateTime(std::string_view key, engine::DateTime value) {
    Write("SetDateTime", key, EValueType::DATE_TIME, value, SaveDataBackendExtensions::SetDateTime);
}

void SaveDataGroup::DeleteAll() {
    if (!CheckNotDeleted() || !_pBackend()) return;
    for (const auto& entry : _keyDataList) _pBackend()->DeleteKey(entry->_fullKey);
    // The list holds its own key too, so the loop above has deleted the stored list as well.
    // OnKeyListChanged then sees an empty list and writes nothing back.
    ChangeKeyList([this] {
        _keyDataList.clear();
        _keyDataDict.clear();
    });
}

void SaveDataGroup::DeleteKey(std::string_view key) {
    if (!CheckNotDeleted() || !_pBackend()) return;
    const auto entry = FindKeyData(key);
    if (!entry) return;
    // A stored key that was not listed has been adopted by the lookup above, so it can be deleted
    // too.
    _pBackend()->DeleteKey(entry->_fullKey);
    RemoveKeyData(entry);
}

void SaveDataGroup::Save() {
    if (_pBackend()) _pBackend()->Save();
}

void SaveDataGroup::Load() {
    if (_pBackend()) _pBackend()->Load();
}

void SaveDataGroup::UploadToServer(std::string_view, const std::function<void()>& onComplete) {
    if (onComplete) onComplete();
}

void SaveDataGroup::SearchServer(std::string_view, std::string_view, int, int, const std::function<void()>& onResult) {
    if (onResult) onResult();
}

void SaveDataGroup::DownloadFromServer(std::string_view, const std::function<void()>& onComplete) {
    if (onComplete) onComplete();
}

bool SaveDataGroup::CheckNotDeleted() const {
    if (_isDeleted) LogError("Group has been deleted: " + _groupId);
    return !_isDeleted;
}

void SaveDataGroup::LogError(std::string_view text) const {
    engine::LogError("[SaveDataGroup({})] {}", _groupId, text);
}

}  // namespace VeltoEngine::SaveData
