#pragma once

#include <functional>
#include <optional>

#include <boost/mp11.hpp>

#include "utilities/json/json_data.h"
#include "utilities/json/json_writer.h"
#include "utilities/text_form.h"

// Between JSON trees and text.
namespace Extensions {

/// None for an empty text, and for one that holds no tree (see JsonMapperLite). Malformed text throws JsonError.
JsonNode LoadJson(std::string_view json);
/// Writes none as null and an empty node as {}.
std::string PrettyPrint(const JsonNode& data);
/// The kind of every node, one to a line.
std::string ToDebug(const JsonNode& data, std::optional<std::string_view> title = {});

/// Opens the program's one shared writer, which lasts until EndJson. Null, after an error, if it is open already.
JsonWriter* BeginJson(bool isBeginObject, bool isWantValidate);
/// The text written; none, after an error, if the writer is not open.
std::optional<std::string> EndJson();

/// A property. Whatever is not one of the writer's own number types or a bool, a float included, goes as its text.
template <class T>
void WriteValue(JsonWriter& writer, std::string_view propertyName, const T& value) {
    using Native = boost::mp11::mp_list<bool, long double, double, int, std::int64_t, std::uint64_t>;
    writer.WritePropertyName(propertyName);
    if constexpr (boost::mp11::mp_contains<Native, T>::value) {
        writer.Write(value);
    } else {
        writer.Write(TextForm(value));
    }
}

/// A property that holds numbers, texts or bools.
void WriteArray(JsonWriter& writer, std::string_view propertyName, const auto& array) {
    writer.WritePropertyName(propertyName);
    writer.WriteArrayStart();
    for (const auto& element : array) writer.Write(element);
    writer.WriteArrayEnd();
}

template <class T>
void WriteList(JsonWriter& writer, std::string_view propertyName, const std::vector<T>& list) {
    WriteArray(writer, propertyName, list);
}

/// Told of a node that cannot be written whole. True carries on with its siblings, though the text is then broken.
using JsonErrorHandler = std::function<bool(const JsonNode& node, std::string_view message)>;

/// Refuses none and empty nodes anywhere in the tree.
bool WriteJsonData(JsonWriter& writer, const JsonNode& jd, const JsonErrorHandler& errorHandler = {});
/// Compact text, or the empty text on any failure. It needs the shared writer to be closed.
std::string SafeToJson(const JsonNode& jd, const std::function<void(std::string_view message)>& errorHandler = {});

}  // namespace Extensions
