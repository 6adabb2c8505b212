/*
 * Keeps the group's list of keys and their types, and mirrors it as text in the back-end. Entries
 * sit in a vector, which gives the order of the text, and in a map for lookup; both share the same
 * objects and must change together inside ChangeKeyList. When the outermost change ends,
 * OnKeyListChanged writes the text. InitKeyData goes the other way: it reads the text, adds the
 * entries and drops those whose value is gone.
 */
#include <algorithm>

#include <fmt/format.h>

#include "engine/reflection/enum_text.h"
#include "storage/save_data/save_data_group.h"
#include "storage/simple_data_serializer.h"

namespace VeltoEngine::SaveData {
namespace {

using EValueType = SaveDataGroup::EValueType;
using ValueTypeData = SaveDataGroup::ValueTypeData;

// A type that can be listed needs a row, because SerializeKeyList relies on finding one; NULL_ has
// none. The names are part of stored data, so a renamed one would no longer be recognised in
// existing lists and exports.
constexpr ValueTypeData s_valueTypeData[] = {
    {EValueType::UNKNOWN, "UNKNOWN"}, {EValueType::INT, "INT"},       {EValueType::FLOAT, "FLOAT"},
    {EValueType::STRING, "STRING"},   {EValueType::BOOL, "BOOL"},     {EValueType::LONG, "LONG"},
    {EValueType::ULONG, "ULONG"},     {EValueType::DOUBLE, "DOUBLE"}, {EValueType::DATE_TIME, "DATE_TIME"},
};

SimpleDataSerializer s_keyListSerializer(SaveDataGroup::KEY_LIST_KEY_SEPARATOR, SaveDataGroup::KEY_LIST_TYPE_SEPARATOR,
                                         "null");

template <class Column>
const ValueTypeData* FindRow(Column ValueTypeData::*column, Column value) {
    const ValueTypeData* row = std::ranges::find(s_valueTypeData, value, column);
    return row == std::end(s_valueTypeData) ? nullptr : row;
}

}  // namespace

const ValueTypeData* SaveDataGroup::GetValueTypeData(EValueType valueType) {
    return FindRow(&ValueTypeData::_valueType, valueType);
}

const ValueTypeData* SaveDataGroup::GetValueTypeData(std::string_view serializedValueTypeid) {
    return FindRow(&ValueTypeData::_serializedTypeId, serializedValueTypeid);
}

std::shared_ptr<SaveDataGroup::KeyData> SaveDataGroup::FindKeyData(std::string_view key) {
    if (const auto listed = _keyDataDict.find(key); listed != _keyDataDict.end()) return listed->second;
    const bool isStored = _pBackend() && _pBackend()->HasKey(GetFullKey(key));
    return isStored ? AddKeyData(key, EValueType::UNKNOWN) : nullptr;
}

// An entry of type UNKNOWN takes the type asked for. Between two known types the last one wins:
// SetFloat on a key listed as INT logs the mismatch, removes the entry and adds it again at the
// end as FLOAT.
std::shared_ptr<SaveDataGroup::KeyData> SaveDataGroup::EnsureKeyData(std::string_view key, EValueType valueType) {
    if (auto entry = FindKeyData(key)) {
        if (entry->_valueType == EValueType::UNKNOWN) entry->_valueType = valueType;
        if (entry->_valueType == valueType) return entry;
        LogError(fmt::format("EnsureKeyData: Value type mismatch for key: {}({} != {})", key,
                             engine::ToText(entry->_valueType), engine::ToText(valueType)));
        RemoveKeyData(entry);
    }
    return AddKeyData(key, valueType);
}

// Expects a key that is not listed: a second add would leave two entries in the vector and one in
// the map.
std::shared_ptr<SaveDataGroup::KeyData> SaveDataGroup::AddKeyData(std::string_view key, EValueType valueType) {
    auto entry = std::make_shared<KeyData>(KeyData{std::string(key), GetFullKey(key), valueType});
    ChangeKeyList([&] {
        _keyDataList.push_back(entry);
        _keyDataDict[entry->_key] = entry;
    });
    return entry;
}

void SaveDataGroup::RemoveKeyData(const std::shared_ptr<KeyData>& entry) {
    // The caller must pass a shared_ptr of its own, not a reference into the vector or the map,
    // since these erasures would destroy it midway.
    ChangeKeyList([&] {
        _keyDataDict.erase(entry->_key);
        std::erase(_keyDataList, entry);
    });
}

void SaveDataGroup::ChangeKeyList(const std::function<void()>& change) {
    _keyListChanges.BeginJob();
    change();
    _keyListChanges.EndJob();
}

void SaveDataGroup::InitKeyData() {
    if (!_pBackend()) return;
    _keyDataList.clear();
    _keyDataDict.clear();
    const std::string text = _pBackend()->GetString(GetFullKey(KEY_LIST_KEY), "");
    if (text.empty()) return;
    // One outer change spans the whole load; otherwise each added entry would write a half-read
    // list over the stored one.
    ChangeKeyList([&] { DeserializeKeyList(text); });
    ValidateKeyList();
}

void SaveDataGroup::OnKeyListChanged() {
    // The list is empty here after DeleteAll, which has already removed the stored text; writing
    // now would bring it back.
    if (_keyDataList.empty()) return;
    // The list names its own key, so that entry must be there before the text is made.
    const auto ownEntry = EnsureKeyData(KEY_LIST_KEY, EValueType::STRING);
    _pBackend()->SetString(ownEntry->_fullKey, SerializeKeyList());
}

// After SetInt on "runs" in a new group this gives "runs:INT;SDGKLK:STRING". The keys are written
// plain, without the group prefix.
std::string SaveDataGroup::SerializeKeyList() const {
    const auto getKey = [this](int i) { return _keyDataList[i]->_key; };
    const auto getType = [this](int i) {
        return std::string(GetValueTypeData(_keyDataList[i]->_valueType)->_serializedTypeId);
    };
    return s_keyListSerializer.SerializePairs(static_cast<int>(_keyDataList.size()), getKey, getType);
}

void SaveDataGroup::DeserializeKeyList(const std::string& text) {
    s_keyListSerializer.DeserializePairs(text, {}, [this](int, const std::string& key, const auto& typeText) {
        const std::string typeId = typeText.value_or("");
        if (const ValueTypeData* type = GetValueTypeData(typeId)) {
            EnsureKeyData(key, type->_valueType);
        } else {
            LogError("DeserializeKeyList: Failed to find value type data for deserialized value type: " + typeId);
        }
    });
}

void SaveDataGroup::ValidateKeyList() {
    ChangeKeyList([this] {
        // Loops over a copy, as RemoveKeyData erases from the list itself.
        for (const auto& entry : std::vector(_keyDataList)) {
            if (!_pBackend()->HasKey(entry->_fullKey)) RemoveKeyData(entry);
        }
    });
}

}  // namespace VeltoEngine::SaveData
