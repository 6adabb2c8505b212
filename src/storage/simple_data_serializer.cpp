#include "storage/simple_data_serializer.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/text/string_helpers.h"
#include "engine/text/unicode.h"

namespace {

void GiveValue(const SimpleDataSerializer::SerializableProperty& property, const SimpleDataSerializer::Text& value) {
    try {
        property._deserialize(value);
    } catch (const std::exception& failure) {
        engine::LogError(
            "{} An exception was thrown in SerializableProperty._deserialize(): key = \"{}\", serialized value = "
            "\"{}\". The exception was:",
            SimpleDataSerializer::LOG_TAG, property._key.value_or(""), value.value_or(""));
        engine::LogError("{0} {1}", SimpleDataSerializer::LOG_TAG, failure.what());
    }
}

}  // namespace

SimpleDataSerializer::SimpleDataSerializer(Text nullValue)
    : SimpleDataSerializer(DEFAULT_RECORD_SEPARATOR, DEFAULT_PAIR_SEPARATOR, DEFAULT_KEY_VALUE_SEPARATOR,
                           std::move(nullValue)) {}

SimpleDataSerializer::SimpleDataSerializer(char16_t pairSeparator, char16_t keyValueSeparator, Text nullValue)
    : SimpleDataSerializer(INVALID_SEPARATOR, pairSeparator, keyValueSeparator, std::move(nullValue)) {}

SimpleDataSerializer::SimpleDataSerializer(char16_t recordSeparator, char16_t pairSeparator, char16_t keyValueSeparator,
                                           Text nullValue)
    : _recordSeparator(recordSeparator),
      _pairSeparator(pairSeparator),
      _keyValueSeparator(keyValueSeparator),
      _nullValue(std::move(nullValue)) {}

std::string SimpleDataSerializer::SerializeRecords(int recordCount, const GetPairCount& getPairCount,
                                                   const GetRecordText& getKey, const GetRecordText& getValue) {
    SerializeRecords(recordCount, getPairCount, getKey, getValue, _recordSeparator, _pairSeparator, _keyValueSeparator,
                     _nullValue, _sb);
    return _sb;
}

std::string SimpleDataSerializer::SerializePairs(int pairCount, const GetPairText& getKey,
                                                 const GetPairText& getValue) {
    _sb.clear();
    SerializePairs(pairCount, getKey, getValue, _pairSeparator, _keyValueSeparator, _nullValue, _sb);
    return _sb;
}

std::string SimpleDataSerializer::SerializeProperties(const Properties& properties, Separator pairSeparator,
                                                      Separator keyValueSeparator) {
    const auto getKey = [&](int i) { return properties[i]._key; };
    const auto getValue = [&](int i) { return properties[i]._serialize(); };
    _sb.clear();
    SerializePairs(static_cast<int>(properties.size()), getKey, getValue, pairSeparator.value_or(_pairSeparator),
                   keyValueSeparator.value_or(_keyValueSeparator), _nullValue, _sb);
    return _sb;
}

void SimpleDataSerializer::DeserializeRecords(const Text& data, const SetCount& setRecordCount,
                                              const SetRecordPairCount& setPairCount,
                                              const SetRecordPair& setPair) const {
    DeserializeRecords(data, setRecordCount, setPairCount, setPair, _recordSeparator, _pairSeparator,
                       _keyValueSeparator, _nullValue);
}

void SimpleDataSerializer::DeserializePairs(const Text& data, const SetCount& setPairCount,
                                            const SetPair& setPair) const {
    DeserializePairs(data, setPairCount, setPair, _pairSeparator, _keyValueSeparator, _nullValue);
}

void SimpleDataSerializer::DeserializeProperties(const Properties& properties, const Text& data,
                                                 Separator pairSeparator, Separator keyValueSeparator) const {
    auto inTurn = properties.begin();
    const auto givePair = [&](int, const std::string& key, const Text& value) {
        // The writer leaves out null values, so the pair may belong to a property further on.
        const auto named = std::find_if(inTurn, properties.end(), [&](const auto& each) { return each._key == key; });
        if (named != properties.end()) inTurn = named;
        if (inTurn != properties.end()) GiveValue(*inTurn++, value);
    };
    DeserializePairs(data, {}, givePair, pairSeparator.value_or(_pairSeparator),
                     keyValueSeparator.value_or(_keyValueSeparator), _nullValue);
}

void SimpleDataSerializer::SerializeKeyValue(const std::string& key, const Text& value, char16_t keyValueSeparator,
                                             const Text& nullValue, std::string& sb) {
    sb += key;
    engine::AppendCharacter(sb, keyValueSeparator);
    sb += value ? *value : nullValue.value_or("");
}

void SimpleDataSerializer::SerializePairs(int pairCount, const GetPairText& getKey, const GetPairText& getValue,
                                          char16_t pairSeparator, char16_t keyValueSeparator, const Text& nullValue,
                                          std::string& sb) {
    if (!getKey || !getValue) return;
    bool hasWritten = false;
    for (int i = 0; i < pairCount; ++i) {
        const Text key = getKey(i);
        if (!key) continue;
        const Text value = getValue(i);
        if (!value && !nullValue) continue;
        if (hasWritten) engine::AppendCharacter(sb, pairSeparator);
        SerializeKeyValue(*key, value, keyValueSeparator, nullValue, sb);
        hasWritten = true;
    }
}

void SimpleDataSerializer::SerializeRecords(int recordCount, const GetPairCount& getPairCount,
                                            const GetRecordText& getKey, const GetRecordText& getValue,
                                            char16_t recordSeparator, char16_t pairSeparator,
                                            char16_t keyValueSeparator, const Text& nullValue, std::string& sb) {
    sb.clear();
    if (!getPairCount || !getKey || !getValue) return;
    for (int record = 0; record < recordCount; ++record) {
        if (record > 0) engine::AppendCharacter(sb, recordSeparator);
        SerializePairs(getPairCount(record), std::bind_front(std::cref(getKey), record),
                       std::bind_front(std::cref(getValue), record), pairSeparator, keyValueSeparator, nullValue, sb);
    }
}

void SimpleDataSerializer::DeserializeKeyValue(const Text& data, const SetKeyValue& setPair, char16_t keyValueSeparator,
                                               const Text& nullValue) {
    if (!data) return;
    const std::vector<std::string> pieces = Cut(*data, keyValueSeparator);
    const bool hasValue = pieces.size() > 1 && pieces[1] != nullValue;
    setPair(pieces[0], hasValue ? Text(pieces[1]) : std::nullopt);
}

void SimpleDataSerializer::DeserializePairs(const Text& data, const SetCount& setPairCount, const SetPair& setPair,
                                            char16_t pairSeparator, char16_t keyValueSeparator, const Text& nullValue) {
    if (!data) return;
    const std::vector<std::string> pairs = Cut(*data, pairSeparator);
    const int count = static_cast<int>(pairs.size());
    if (setPairCount) setPairCount(count);
    for (int i = 0; i < count; ++i) {
        DeserializeKeyValue(pairs[i], std::bind_front(std::cref(setPair), i), keyValueSeparator, nullValue);
    }
}

void SimpleDataSerializer::DeserializeRecords(const Text& data, const SetCount& setRecordCount,
                                              const SetRecordPairCount& setPairCount, const SetRecordPair& setPair,
                                              char16_t recordSeparator, char16_t pairSeparator,
                                              char16_t keyValueSeparator, const Text& nullValue) {
    if (!data) return;
    const std::vector<std::string> records = Cut(*data, recordSeparator);
    const int count = static_cast<int>(records.size());
    if (setRecordCount) setRecordCount(count);
    for (int record = 0; record < count; ++record) {
        const auto setCount = [&](int pairCount) {
            if (setPairCount) setPairCount(record, pairCount);
        };
        DeserializePairs(records[record], setCount, std::bind_front(std::cref(setPair), record), pairSeparator,
                         keyValueSeparator, nullValue);
    }
}

std::string SimpleDataSerializer::Serialize(ISerializable& obj) {
    return SimpleDataSerializer().SerializeProperties(obj.GetKeySerializableProperties());
}

std::string SimpleDataSerializer::SerializeList(const std::vector<ISerializable*>& list, Separator pairSeparator,
                                                Separator keyValueSeparator, Separator listSeparator) {
    SimpleDataSerializer serializer;
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) engine::AppendCharacter(text, listSeparator.value_or(DEFAULT_LIST_SEPARATOR));
        text +=
            serializer.SerializeProperties(list[i]->GetKeySerializableProperties(), pairSeparator, keyValueSeparator);
    }
    return text;
}

std::vector<std::string> SimpleDataSerializer::Cut(const std::string& data, char16_t separator) {
    return engine::Split(data, engine::ToUtf8(std::u16string_view(&separator, 1)));
}
