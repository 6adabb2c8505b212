// SaveDataGroup's export to text and import from it.

#include "engine/core/log.h"
#include "engine/reflection/enum_text.h"
#include "engine/text/number_format.h"
#include "engine/text/number_text.h"
#include "engine/text/string_helpers.h"
#include "storage/save_data/save_data_group.h"

namespace VeltoEngine::SaveData {
namespace {

// The value comes last and may hold this character itself: "name|STRING|a|b" reads back as the
// text "a|b".
constexpr char FIELD_SEPARATOR = '|';

bool HoldsAny(std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != text.npos;
}

}  // namespace

// Walks the entries in list order and ends each line with a line feed. GetValue has no text for an
// entry of type UNKNOWN, so such a key is left out until a setter has given it a type.
std::string SaveDataGroup::Serialize() {
    std::string text;
    for (size_t index = 0; index < _keyDataList.size(); ++index) {
        const std::string key = _keyDataList[index]->_key;
        if (const auto line = SerializeEntry(key)) {
            text += *line + '\n';
        } else {
            LogError(fmt::format("Serialize: Failed to serialize entry: {}: {}", index, key));
        }
    }
    return text;
}

std::optional<std::string> SaveDataGroup::SerializeEntry(std::string_view key) {
    if (!_pBackend()) return std::nullopt;
    const auto giveUp = [this](std::string_view what, std::string_view name) {
        engine::LogMessage("[SaveDataGroup({})] SerializeEntry: Failed to {}: {}", _groupId, what, name);
        return std::nullopt;
    };
    const auto entry = FindKeyData(key);
    if (!entry) return giveUp("find key", key);
    const ValueTypeData* type = GetValueTypeData(entry->_valueType);
    if (!type) return giveUp("find value type data for type", engine::ToText(entry->_valueType));
    const auto value = GetValue(key, *type);
    if (!value) return giveUp("get value string for key", key);
    return SerializeEntry(key, type, *value);
}

std::optional<std::string> SaveDataGroup::SerializeEntry(std::string_view key, const ValueTypeData* valueTypeData,
                                                         std::string_view valueStr) {
    // Reading cuts at the first separator, so a key that holds one would be split in the wrong
    // place.
    if (!valueTypeData || key.find(FIELD_SEPARATOR) != key.npos) return std::nullopt;
    std::string line = fmt::format("{1}{0}{2}{0}{3}", FIELD_SEPARATOR, key, valueTypeData->_serializedTypeId, valueStr);
    // Checked on the finished line, which covers key and value at once. Deserialize splits its
    // text into lines, so a break inside would tear the entry in two.
    if (HoldsAny(line, "\r\n")) return std::nullopt;
    return line;
}

std::optional<std::string> SaveDataGroup::GetValue(std::string_view key, const ValueTypeData& valueTypeData) {
    switch (valueTypeData._valueType) {
        case EValueType::INT: return engine::ToText(GetInt(key, 0));
        case EValueType::FLOAT: return engine::FormatNumber(GetFloat(key, 0), "G7");
        // An empty result could mean either that nothing is stored or that the stored text is
        // empty, so FindString tells the two apart.
        case EValueType::STRING: return FindString(key);
        case EValueType::BOOL: return engine::ToText(GetBool(key, false));
        case EValueType::LONG: return engine::ToText(GetLong(key, 0));
        case EValueType::ULONG: return engine::ToText(GetULong(key, 0));
        case EValueType::DOUBLE: return engine::FormatNumber(GetDouble(key, 0));
        case EValueType::DATE_TIME: return GetDateTime(key, {}).ToString();
        default: LogError("GetValue: Unexpected value type: " + engine::ToText(valueTypeData._valueType));
    }
    return std::nullopt;
}

std::optional<std::string> SaveDataGroup::FindString(std::string_view key) {
    // Only a stored text reads the same under two different defaults.
    std::string text = GetString(key, "");
    // With nothing stored, the first read gives its empty default and the second gives "absent",
    // so the result is none. A stored empty text is empty both times and is returned. Any other
    // text needs no second read.
    if (text.empty() && !GetString(key, "absent").empty()) return std::nullopt;
    return text;
}

// Lines are applied one by one, so those before a bad one stay written. They go through the
// ordinary setters, which list new keys and give a key listed with another type the type of the
// line.
void SaveDataGroup::Deserialize(std::string_view serialized) {
    for (const std::string& line : engine::SplitLines(serialized)) {
        if (!DeserializeEntry(line)) LogError("Deserialize: Failed to deserialize entry: " + line);
    }
}

bool SaveDataGroup::DeserializeEntry(std::string_view serialized) {
    std::string key, value;
    const ValueTypeData* type = nullptr;
    const bool isSplit = DeserializeEntry(serialized, key, type, value);
    // The setters do not check a key, so one with a list separator is stopped here: "a:b" would
    // break the text of the key list.
    if (!isSplit || HoldsAny(key, std::string{KEY_LIST_KEY_SEPARATOR, KEY_LIST_TYPE_SEPARATOR})) {
        LogError(fmt::format("DeserializeEntry: Failed to deserialize entry: {}", serialized));
        return false;
    }
    // The text's key list knows nothing of the keys that this group has besides.
    return key == KEY_LIST_KEY || SetValue(key, value, *type);
}

// Cuts at the first two separators. In "runs|INT|3" they are at 4 and 8, so the key is 0 to 3, the
// type 5 to 7, and the value starts at 9. An empty key or type fails, an empty value does not. The
// outputs count only after a true result: an unknown type name sets the type pointer to null.
bool SaveDataGroup::DeserializeEntry(std::string_view serialized, std::string& keyOut,
                                     const ValueTypeData*& valueTypeDataOut, std::string& valueStrOut) {
    const size_t keyEnd = serialized.find(FIELD_SEPARATOR);
    if (keyEnd == serialized.npos || keyEnd == 0) {
        engine::LogError("{}DeserializeEntry: Failed to find key string in entry: {}", S_LOG_TAG, serialized);
        return false;
    }
    const size_t typeStart = keyEnd + 1;
    const size_t typeEnd = serialized.find(FIELD_SEPARATOR, typeStart);
    if (typeEnd == serialized.npos || typeEnd == typeStart) {
        engine::LogError("{}DeserializeEntry: Failed to find value type string in entry: {}", S_LOG_TAG, serialized);
        return false;
    }
    const std::string_view typeText = serialized.substr(typeStart, typeEnd - typeStart);
    valueTypeDataOut = GetValueTypeData(typeText);
    if (!valueTypeDataOut) {
        engine::LogError("{}DeserializeEntry: Failed to find value type: '{}' for entry '{}'", S_LOG_TAG, typeText,
                         serialized);
        return false;
    }
    keyOut = serialized.substr(0, keyEnd);
    // For "name|STRING|" the start equals the length, 12, which substr allows and answers with
    // empty text.
    valueStrOut = serialized.substr(typeEnd + 1);
    return true;
}

bool SaveDataGroup::SetValue(std::string_view key, const std::string& valueStr, const ValueTypeData& valueTypeData) {
    const auto write = [&](std::string_view typeName, const auto& parsed, auto set) {
        if (!parsed) {
            LogError(fmt::format("SetValue: Failed to parse value as {}: {}", typeName, valueStr));
            return false;
        }
        (this->*set)(key, *parsed);
        // The setters return nothing, so success is judged by the two conditions that Write itself
        // tests.
        return !_isDeleted && _pBackend();
    };
    using engine::Parse;
    switch (valueTypeData._valueType) {
        case EValueType::INT: return write("int", Parse<int>(valueStr), &SaveDataGroup::SetInt);
        case EValueType::FLOAT: return write("float", Parse<float>(valueStr), &SaveDataGroup::SetFloat);
        // Text needs no parsing; the optional only lets it take the same path as the other types.
        case EValueType::STRING: return write("string", std::optional(valueStr), &SaveDataGroup::SetString);
        case EValueType::BOOL: return write("bool", Parse<bool>(valueStr), &SaveDataGroup::SetBool);
        case EValueType::LONG: return write("long", Parse<int64_t>(valueStr), &SaveDataGroup::SetLong);
        case EValueType::ULONG: return write("ulong", Parse<uint64_t>(valueStr), &SaveDataGroup::SetULong);
        case EValueType::DOUBLE: return write("double", Parse<double>(valueStr), &SaveDataGroup::SetDouble);
        case EValueType::DATE_TIME:
            return write("DateTime", engine::DateTime::Parse(valueStr), &SaveDataGroup::SetDateTime);
        // UNKNOWN has a row in the type table, so a line that names it passes the split and is
        // refused here.
        default: LogError("SetValue: Unexpected value type: " + engine::ToText(valueTypeData._valueType));
    }
    return false;
}

}  // namespace VeltoEngine::SaveData
