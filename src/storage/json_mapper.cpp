/*
 * Builds a JsonNode tree from a reader's token stream by recursive descent. ToObject handles the
 * root, ParseObject and parseArray each consume one container, and ParseValue sends nested
 * containers back to them. They share one static flag, which ToObject clears before it reads and
 * the container loops set when a member or element is stored.
 */
#include "storage/json_mapper.h"

#include "engine/core/log.h"
#include "engine/reflection/enum_text.h"

JsonNode JsonMapperLite::ToObject(JsonReader& reader) {
    _loadedAnything = false;
    JsonNode result;
    while (reader.Read()) {
        switch (reader.Token()) {
            case JsonToken::ObjectEnd: break;
            case JsonToken::ObjectStart: result = ParseObject(reader); break;
            case JsonToken::ArrayStart: parseArray(reader, result); break;
            default: engine::LogError("Unexpected Token when reading JSONData"); return nullptr;
        }
    }
    // The flag tells an empty document from a filled one. `{}` and `[null]` both give none, while
    // `{"a":{}}` gives a node, because storing the empty inner object under "a" counts as loading
    // something.
    return _loadedAnything ? result : nullptr;
}

JsonNode JsonMapperLite::ParseObject(JsonReader& reader) {
    JsonNode node = JsonData::NewEmpty();
    std::string key;
    while (reader.Read() && reader.Token() != JsonToken::ObjectEnd) {
        // The name is held until a later token brings its value. Null is tested before ParseValue
        // is called, because a none from there would end in the warning below.
        if (reader.Token() == JsonToken::PropertyName) {
            key = reader.Value()->As<std::string>();
        } else if (const JsonNode value =
                       reader.Token() == JsonToken::Null ? JsonData::New("Null") : ParseValue(reader)) {
            node->Set(key, value);
            _loadedAnything = true;
        } else {
            engine::LogWarning("Unhandled Token: {}", engine::ToText(reader.Token()));
        }
    }
    return node;
}

void JsonMapperLite::parseArray(JsonReader& reader, JsonNode& arrayRoot) {
    if (!arrayRoot) arrayRoot = JsonData::NewEmpty();
    arrayRoot->Elements().clear();
    while (reader.Read() && reader.Token() != JsonToken::ArrayEnd) {
        const JsonNode element = ParseValue(reader);
        if (!element) continue;
        arrayRoot->Elements().push_back(element);
        _loadedAnything = true;
    }
}

JsonNode JsonMapperLite::ParseValue(JsonReader& reader) {
    switch (reader.Token()) {
        case JsonToken::ObjectStart: return ParseObject(reader);
        case JsonToken::ArrayStart: {
            JsonNode array;
            parseArray(reader, array);
            return array;
        }
        case JsonToken::PropertyName: return nullptr;
        default: return reader.Value();
    }
}
