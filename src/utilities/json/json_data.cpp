/*
 * Gives a node its text form and its object operations. An object is a list of members, which
 * keeps their order, plus a map from key to index in that list; Set and Remove must change both
 * together, so that each index leads to the member with its key.
 */
#include "utilities/json/json_data.h"

#include "engine/reflection/enum_text.h"
#include "engine/text/number_text.h"

std::string JsonData::ToString() const {
    switch (Type()) {
        case JsonType::String: return As<std::string>();
        case JsonType::Int: return engine::ToText(As<int>());
        case JsonType::Long: return engine::ToText(As<std::int64_t>());
        case JsonType::Double: return engine::ToText(As<double>());
        case JsonType::Boolean: return engine::ToText(As<bool>());
        case JsonType::Object: return "(object)";
        case JsonType::Array: return "(array)";
        default: return "(empty)";
    }
}

JsonNode JsonData::Get(std::string_view key) {
    const Object& object = Become<Object>();
    const auto place = object.places.find(key);
    // Null means either that there is no such key or that its member holds none; Contains tells
    // them apart.
    return place == object.places.end() ? nullptr : object.members[place->second].second;
}

void JsonData::Set(const std::string& key, JsonNode value) {
    Object& object = Become<Object>();
    // A known key keeps its place and only gets a new value. A new key gets the index that the
    // next line fills.
    const auto [place, isNew] = object.places.try_emplace(key, object.members.size());
    if (isNew) object.members.emplace_back(key, nullptr);
    object.members[place->second].second = std::move(value);
}

void JsonData::Remove(std::string_view key) {
    Object& object = Become<Object>();
    const auto place = object.places.find(key);
    if (place == object.places.end()) return;
    const std::size_t gap = place->second;
    object.places.erase(place);
    object.members.erase(object.members.begin() + gap);
    // Members behind the gap moved down by one: removing b from a, b, c takes the index of c from
    // 2 to 1.
    for (auto& [otherKey, index] : object.places) {
        if (index > gap) --index;
    }
}

void JsonData::ThrowWrongKind() const {
    throw JsonError("Not possible on a JSON node of kind " + engine::ToText(Type()));
}
