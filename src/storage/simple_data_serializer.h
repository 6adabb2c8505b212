#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// Writes small sets of named texts as one line and reads them back: "a=1;b=2#a=3;b=4" is two records of two pairs.
/// Nothing is escaped or trimmed, so a key or value must not hold a separator.
class SimpleDataSerializer {
public:
    /// A text that may be null.
    using Text = std::optional<std::string>;
    /// A separator that may be left out, for the usual one.
    using Separator = std::optional<char16_t>;

    using GetPairText = std::function<Text(int pairIndex)>;
    using GetRecordText = std::function<Text(int recordIndex, int pairIndex)>;
    using GetPairCount = std::function<int(int recordIndex)>;
    using SetCount = std::function<void(int count)>;
    using SetRecordPairCount = std::function<void(int recordIndex, int count)>;
    using SetKeyValue = std::function<void(const std::string& key, const Text& value)>;
    using SetPair = std::function<void(int pairIndex, const std::string& key, const Text& value)>;
    using SetRecordPair =
        std::function<void(int recordIndex, int pairIndex, const std::string& key, const Text& value)>;

    /// One value of an object: its key, and the functions that turn it into text and back.
    struct SerializableProperty {
        using DSerialize = std::function<Text()>;
        using DDeserialize = std::function<void(const Text&)>;

        Text _key;
        DSerialize _serialize;
        DDeserialize _deserialize;
    };
    using Properties = std::vector<SerializableProperty>;

    /// An object that is written as one record.
    class ISerializable {
    public:
        virtual ~ISerializable() = default;
        /// Bound to this object, in the order of the text.
        virtual Properties GetKeySerializableProperties() = 0;
    };

    static constexpr const char* LOG_TAG = "[SimpleDataSerializer] ";
    static constexpr char16_t DEFAULT_RECORD_SEPARATOR = u'#';
    static constexpr char16_t DEFAULT_PAIR_SEPARATOR = u';';
    static constexpr char16_t DEFAULT_KEY_VALUE_SEPARATOR = u'=';
    static constexpr char16_t DEFAULT_LIST_SEPARATOR = u'¬';
    static constexpr char16_t INVALID_SEPARATOR = 0;

    /// `nullValue` is the text that stands for a null value. Without one, a pair with a null value is left out.
    explicit SimpleDataSerializer(Text nullValue = {});
    /// For single records.
    SimpleDataSerializer(char16_t pairSeparator, char16_t keyValueSeparator, Text nullValue);
    SimpleDataSerializer(char16_t recordSeparator, char16_t pairSeparator, char16_t keyValueSeparator, Text nullValue);

    // The writers share one buffer, so a callback must not write through the same serializer.
    // A pair with a null key is left out.
    std::string SerializeRecords(int recordCount, const GetPairCount& getPairCount, const GetRecordText& getKey,
                                 const GetRecordText& getValue);
    std::string SerializePairs(int pairCount, const GetPairText& getKey, const GetPairText& getValue);
    std::string SerializeProperties(const Properties& properties, Separator pairSeparator = {},
                                    Separator keyValueSeparator = {});

    // The readers accept any text. A null one reads as nothing, and the count callbacks may be empty.
    void DeserializeRecords(const Text& data, const SetCount& setRecordCount, const SetRecordPairCount& setPairCount,
                            const SetRecordPair& setPair) const;
    void DeserializePairs(const Text& data, const SetCount& setPairCount, const SetPair& setPair) const;
    /// Gives the pairs to the properties in order. A key that names a later property skips ahead to it.
    void DeserializeProperties(const Properties& properties, const Text& data, Separator pairSeparator = {},
                               Separator keyValueSeparator = {}) const;

    // The same with every separator given. Only the record writer clears `sb` first.
    static void SerializeKeyValue(const std::string& key, const Text& value, char16_t keyValueSeparator,
                                  const Text& nullValue, std::string& sb);
    static void SerializePairs(int pairCount, const GetPairText& getKey, const GetPairText& getValue,
                               char16_t pairSeparator, char16_t keyValueSeparator, const Text& nullValue,
                               std::string& sb);
    static void SerializeRecords(int recordCount, const GetPairCount& getPairCount, const GetRecordText& getKey,
                                 const GetRecordText& getValue, char16_t recordSeparator, char16_t pairSeparator,
                                 char16_t keyValueSeparator, const Text& nullValue, std::string& sb);
    static void DeserializeKeyValue(const Text& data, const SetKeyValue& setPair, char16_t keyValueSeparator,
                                    const Text& nullValue);
    static void DeserializePairs(const Text& data, const SetCount& setPairCount, const SetPair& setPair,
                                 char16_t pairSeparator, char16_t keyValueSeparator, const Text& nullValue);
    static void DeserializeRecords(const Text& data, const SetCount& setRecordCount,
                                   const SetRecordPairCount& setPairCount, const SetRecordPair& setPair,
                                   char16_t recordSeparator, char16_t pairSeparator, char16_t keyValueSeparator,
                                   const Text& nullValue);

    static std::string Serialize(ISerializable& obj);
    static std::string SerializeList(const std::vector<ISerializable*>& list, Separator pairSeparator = {},
                                     Separator keyValueSeparator = {}, Separator listSeparator = {});

    template <std::derived_from<ISerializable> T>
    static T Deserialize(const Text& data) {
        T obj{};
        SimpleDataSerializer().DeserializeProperties(obj.GetKeySerializableProperties(), data);
        return obj;
    }

    template <std::derived_from<ISerializable> T>
    static std::vector<T> DeserializeList(const Text& data, Separator pairSeparator = {},
                                          Separator keyValueSeparator = {}, Separator listSeparator = {}) {
        if (!data || data->empty()) return {};
        const SimpleDataSerializer serializer;
        const std::vector<std::string> records = Cut(*data, listSeparator.value_or(DEFAULT_LIST_SEPARATOR));
        std::vector<T> objects(records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            serializer.DeserializeProperties(objects[i].GetKeySerializableProperties(), records[i], pairSeparator,
                                             keyValueSeparator);
        }
        return objects;
    }

private:
    static std::vector<std::string> Cut(const std::string& data, char16_t separator);

    char16_t _recordSeparator;
    char16_t _pairSeparator;
    char16_t _keyValueSeparator;
    Text _nullValue;
    std::string _sb;
};
