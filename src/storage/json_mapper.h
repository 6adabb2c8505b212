#pragma once

#include "utilities/json/json_reader.h"

/// Builds a tree from a reader's tokens. A null member becomes the string "Null", a null element is dropped, and an
/// object without members stays an empty node. The reader's JsonError is not caught.
class JsonMapperLite {
public:
    JsonMapperLite() = delete;

    /// None when the text is neither an object nor an array, or holds nothing.
    static JsonNode ToObject(JsonReader& reader);

    // These two are called just after the start token, and read up to and including the end token.
    static JsonNode ParseObject(JsonReader& reader);
    /// Makes `arrayRoot` if it is none, and empties it otherwise.
    static void parseArray(JsonReader& reader, JsonNode& arrayRoot);

private:
    /// The value that starts at the current token, or none if none does.
    static JsonNode ParseValue(JsonReader& reader);

    static inline bool _loadedAnything = false;
};

namespace JsonMapper {

inline JsonNode ToObject(JsonReader& reader) {
    return JsonMapperLite::ToObject(reader);
}

}  // namespace JsonMapper
