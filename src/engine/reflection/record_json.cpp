/*
 * Turns a described value into JSON text and back by walking the rows of the reflection table.
 * Write and Read each switch on the kind and call themselves again through the helpers for
 * records, lists and maps, so the depth of the data is the depth of the calls. Numbers go by way
 * of the row's toText and parse in both directions. Reading stores values in the target as it
 * meets them and stops at the first that does not fit.
 */
#include "engine/reflection/record_json.h"

#include <nlohmann/json.hpp>

#include "engine/text/number_text.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Write has no case for these kinds, so a field of either would come out as a null member.
bool IsStored(const TypeInfo& type) {
    return type.kind != TypeKind::REFERENCE && type.kind != TypeKind::CONTENT;
}

Json Write(ValueView value);

Json WriteRecord(ValueView record) {
    Json json = Json::object();
    for (const FieldInfo& field : record.type->fields) {
        if (IsStored(field.type())) json[std::string(field.name)] = Write(field.In(record.data));
    }
    return json;
}

Json WriteElements(ValueView list) {
    const TypeInfo& type = *list.type;
    Json json = type.keyAt ? Json::object() : Json::array();
    for (std::size_t i = 0; i < type.size(list.data); ++i) {
        // Indexing an array at its size appends a null, which the next line fills.
        Json& slot = type.keyAt ? json[std::string(type.keyAt(list.data, i))] : json[i];
        slot = Write(type.ElementOf(list.data, i));
    }
    return json;
}

Json Write(ValueView value) {
    const TypeInfo& type = *value.type;
    switch (type.kind) {
        case TypeKind::BOOL: return *value.As<bool>();
        case TypeKind::TEXT: return *value.As<std::string>();
        case TypeKind::INTEGER:
        // Parsed from its digits, so that a 64-bit integer loses none by passing through a double.
        case TypeKind::ENUM: return Json::parse(type.toText(value.data));
        case TypeKind::REAL: {
            // By way of its text, so that 0.1f is written as 0.1. JSON has no number for NaN or the infinities.
            const std::string text = type.toText(value.data);
            const double number = Parse<double>(text).value_or(0);
            return std::isfinite(number) ? Json(number) : Json(text);
        }
        case TypeKind::RECORD: return WriteRecord(value);
        case TypeKind::LIST:
        case TypeKind::MAP: return WriteElements(value);
        case TypeKind::OPTIONAL: return type.size(value.data) > 0 ? Write(type.ElementOf(value.data, 0)) : Json();
        default: return {};
    }
}

bool Read(const Json& json, ValueView value);

bool ReadRecord(const Json& json, ValueView record) {
    return json.is_object() && std::ranges::all_of(record.type->fields, [&](const FieldInfo& field) {
               const auto member = json.find(std::string(field.name));
               return member == json.end() || Read(*member, field.In(record.data));
           });
}

bool ReadList(const Json& json, ValueView list) {
    // Elements start afresh, so a field that an element's JSON leaves out gets its default, not an
    // old value. A std::array with elements cannot shrink and keeps them.
    list.type->resize(list.data, 0);
    if (json.is_null()) return true;
    // A std::array must match exactly: three values for an array of four give false.
    if (!json.is_array() || !list.type->resize(list.data, json.size())) return false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!Read(json[i], list.type->ElementOf(list.data, i))) return false;
    }
    return true;
}

bool ReadMap(const Json& json, ValueView map) {
    if (!json.is_object()) return false;
    for (const auto& [key, member] : json.items()) {
        // Keys that the text lacks stay in the map, and a key already there is read over in place.
        if (!Read(member, {&map.type->element(), map.type->insert(map.data, key)})) return false;
    }
    return true;
}

bool Read(const Json& json, ValueView value) {
    const TypeInfo& type = *value.type;
    const auto parseText = [&] { return json.is_string() && type.parse(value.data, json.get<std::string>()); };
    switch (type.kind) {
        case TypeKind::BOOL: return json.is_boolean() && type.parse(value.data, json.dump());
        case TypeKind::TEXT: return json.is_null() ? type.parse(value.data, "") : parseText();
        case TypeKind::INTEGER:
        case TypeKind::ENUM: return json.is_number() && type.parse(value.data, json.dump());
        case TypeKind::REAL: return json.is_number() ? type.parse(value.data, json.dump()) : parseText();
        case TypeKind::RECORD: return ReadRecord(json, value);
        case TypeKind::LIST: return ReadList(json, value);
        case TypeKind::MAP: return ReadMap(json, value);
        case TypeKind::OPTIONAL:
            // A value already held is kept and read over; a shared_ptr's other holders then see
            // the change.
            type.resize(value.data, json.is_null() ? 0 : 1);
            return json.is_null() || Read(json, type.ElementOf(value.data, 0));
        default: return true;
    }
}

}  // namespace

std::string ToJson(ValueView record) {
    // Bytes that are not UTF-8 are replaced, as dump would otherwise throw.
    return Write(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool FromJson(std::string_view text, ValueView record) {
    const Json json = Json::parse(text, nullptr, false);
    return !json.is_discarded() && Read(json, record);
}

}  // namespace engine
