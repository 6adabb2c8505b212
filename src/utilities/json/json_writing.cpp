/*
 * Turns JSON trees into text in two ways, and text into trees through JsonMapper. PrettyPrint
 * walks the tree leniently and finds something to write for every node, while WriteJsonData is
 * strict and reports none and empty nodes to a handler, recursing through WriteMembers and
 * WriteElements. BeginJson and EndJson bracket the use of one writer shared by the whole program,
 * and nothing here locks it. SafeToJson borrows that writer, so it fails while someone else has it
 * open.
 */
#include "utilities/json/json_writing.h"

#include "engine/core/log.h"
#include "storage/json_mapper.h"

namespace Extensions {
namespace {

// The open writer holds a reference to this string, and both must be left alone between BeginJson
// and EndJson.
std::string _jsonStringWriter;
std::optional<JsonWriter> _jsonWriter;
bool _jsonIsBeginObject = false;

/// False, writing nothing, for a node that is not a plain value.
bool WritePlainValue(JsonWriter& writer, const JsonData& node) {
    switch (node.Type()) {
        case JsonType::String: writer.Write(node.As<std::string>()); return true;
        case JsonType::Int: writer.Write(node.As<int>()); return true;
        case JsonType::Long: writer.Write(node.As<std::int64_t>()); return true;
        case JsonType::Double: writer.Write(node.As<double>()); return true;
        case JsonType::Boolean: writer.Write(node.As<bool>()); return true;
        default: return false;
    }
}

void WriteLeniently(JsonWriter& writer, const JsonNode& node) {
    if (!node) return writer.WriteNull();
    if (WritePlainValue(writer, *node)) return;
    if (node->Type() == JsonType::Array) {
        writer.WriteArrayStart();
        for (const JsonNode& element : node->Elements()) WriteLeniently(writer, element);
        return writer.WriteArrayEnd();
    }
    // An empty node gets the braces too, with nothing between them.
    writer.WriteObjectStart();
    if (node->Type() == JsonType::Object) {
        for (const auto& [key, value] : node->Members()) {
            writer.WritePropertyName(key);
            WriteLeniently(writer, value);
        }
    }
    writer.WriteObjectEnd();
}

// Goes depth first, a parent before its children, right-aligning each kind to 14 columns. Keys and
// depth are not shown.
void DebugJson(std::string& text, const JsonNode& node) {
    const JsonType type = node ? node->Type() : JsonType::None;
    text += fmt::format("{:>14}\n", engine::ToText(type));
    if (type == JsonType::Array) {
        for (const JsonNode& element : node->Elements()) DebugJson(text, element);
    } else if (type == JsonType::Object) {
        for (const auto& [key, value] : node->Members()) DebugJson(text, value);
    }
}

// Having no handler counts as the answer false, which stops the whole walk at the first problem.
bool Report(const JsonErrorHandler& errorHandler, const JsonNode& node, std::string_view message) {
    return errorHandler && errorHandler(node, message);
}

bool WriteMembers(JsonWriter& writer, const JsonNode& object, const JsonErrorHandler& errorHandler) {
    writer.WriteObjectStart();
    for (const auto& [key, value] : object->Members()) {
        // Checked before the name is written, so no name is left without a value. Even if the
        // handler answers true, the rest of this object and its closing brace are skipped; the
        // answer only lets the caller's loop go on.
        if (!value) return Report(errorHandler, object, "Null or invalid object value");
        writer.WritePropertyName(key);
        if (!WriteJsonData(writer, value, errorHandler)) return false;
    }
    writer.WriteObjectEnd();
    return true;
}

bool WriteElements(JsonWriter& writer, const JsonNode& array, const JsonErrorHandler& errorHandler) {
    writer.WriteArrayStart();
    for (const JsonNode& element : array->Elements()) {
        if (!element) return Report(errorHandler, array, "Null array element");
        if (!WriteJsonData(writer, element, errorHandler)) return false;
    }
    writer.WriteArrayEnd();
    return true;
}

}  // namespace

JsonNode LoadJson(std::string_view json) {
    if (json.empty()) return nullptr;
    JsonReader reader(json);
    return JsonMapper::ToObject(reader);
}

std::string PrettyPrint(const JsonNode& data) {
    std::string text;
    JsonWriter writer(text, {.validate = true, .prettyPrint = true});
    WriteLeniently(writer, data);
    return text;
}

std::string ToDebug(const JsonNode& data, std::optional<std::string_view> title) {
    std::string text = title ? fmt::format("{}:\n", *title) : "";
    DebugJson(text, data);
    return text;
}

JsonWriter* BeginJson(bool isBeginObject, bool isWantValidate) {
    if (_jsonWriter) {
        engine::LogError("BeginJson: need to EndJson() first!");
        return nullptr;
    }
    // An EndJson that threw leaves its text behind, which must not lead the new one.
    _jsonStringWriter.clear();
    _jsonWriter.emplace(_jsonStringWriter, JsonWriter::Options{.validate = isWantValidate});
    _jsonIsBeginObject = isBeginObject;
    if (isBeginObject) _jsonWriter->WriteObjectStart();
    return &*_jsonWriter;
}

std::optional<std::string> EndJson() {
    if (!_jsonWriter) {
        engine::LogError("EndJson: need to BeginJson() first!");
        return std::nullopt;
    }
    // Closed first, so that an end which fails validation does not leave it open for ever.
    JsonWriter writer = std::move(*_jsonWriter);
    _jsonWriter.reset();
    // This local writer still refers to _jsonStringWriter, so the brace lands there before the
    // text is moved out.
    if (_jsonIsBeginObject) writer.WriteObjectEnd();
    return std::move(_jsonStringWriter);
}

bool WriteJsonData(JsonWriter& writer, const JsonNode& jd, const JsonErrorHandler& errorHandler) {
    if (!jd) return Report(errorHandler, jd, "Null JsonData");
    if (jd->Type() == JsonType::Object) return WriteMembers(writer, jd, errorHandler);
    if (jd->Type() == JsonType::Array) return WriteElements(writer, jd, errorHandler);
    return WritePlainValue(writer, *jd) || Report(errorHandler, jd, "Invalid JsonData");
}

std::string SafeToJson(const JsonNode& jd, const std::function<void(std::string_view)>& errorHandler) {
    if (!jd) return "";
    // Always answers false, so the strict walk gives up at its first problem and no broken text is
    // returned.
    const auto tell = [&](const JsonNode&, std::string_view message) {
        if (errorHandler) errorHandler(message);
        return false;
    };
    JsonWriter* writer = BeginJson(false, false);
    if (!writer) {
        tell(jd, "Cannot write json");
        return "";
    }
    if (WriteJsonData(*writer, jd, tell)) return *EndJson();
    // Drops the partial text and frees the shared writer; otherwise every later BeginJson would be
    // refused. Validation is off, so brackets left open do not make it throw.
    EndJson();
    tell(jd, "Failed to write json");
    return "";
}

}  // namespace Extensions
