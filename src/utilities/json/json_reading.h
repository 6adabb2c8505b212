#pragma once

#include <functional>
#include <span>

#include "utilities/json/json_data.h"

namespace VeltoEngine {
class IDataPathReadOnly;
}

// Looking things up in a JSON tree, and reading its values.
namespace Extensions {

// Look-ups give none for what is missing. Asking an array or a value for a key throws JsonError, and asking an empty
// node makes it an object.

JsonNode TryGet(const JsonNode& data, std::string_view key);
JsonNode TryGet(const JsonNode& data, std::string_view key, JsonType type);
/// Keys separated by '/' or '.', with no indexing.
JsonNode JsonAtPath(const JsonNode& root, std::string_view path);
JsonNode JsonAtPath(const JsonNode& root, std::span<const std::string> nodes, int startIndex);
/// These two never throw: a step onto the wrong kind of node logs an error and gives none.
JsonNode TryGet(const JsonNode& data, const VeltoEngine::IDataPathReadOnly& path);
JsonNode TryGet(const JsonNode& data, const VeltoEngine::IDataPathReadOnly& path, JsonType type);

// The member's value if it is of exactly that kind, else the default.

std::string TryGetString(const JsonNode& data, std::string_view key, const std::string& defaultValue);
int TryGetInt(const JsonNode& data, std::string_view key, int defaultValue);
double TryGetDouble(const JsonNode& data, std::string_view key, double defaultValue);
bool TryGetBool(const JsonNode& data, std::string_view key, bool defaultValue);

// A node's value, with the conversions that the flags allow. One that does not fit, like none, gives false and clears
// `result`. Doubles are cut toward zero.

bool TryGetStringValue(const JsonNode& data, std::string& result, bool allowNonString = false);
bool TryGetBoolValue(const JsonNode& data, bool& result, bool allowString = false, bool allowInt = false);
bool TryGetIntValue(const JsonNode& data, int& result, bool allowDouble = false, bool allowString = false,
                    bool allowBool = false);
bool TryGetLongValue(const JsonNode& data, std::int64_t& result, bool allowDouble = false, bool allowString = false,
                     bool allowBool = false);
/// A negative integer is read as its bit pattern, which is how a large value survives in a Long node.
bool TryGetULongValue(const JsonNode& data, std::uint64_t& result, bool allowDouble = false, bool allowString = false,
                      bool allowBool = false);
bool TryGetFloatValue(const JsonNode& data, float& result, bool allowString = false);
bool TryGetDoubleValue(const JsonNode& data, double& result, bool allowString = false);

// The same for a member. A parent that is not an object simply has none.

bool TryGetStringChildValue(const JsonNode& parentData, std::string_view childKey, std::string& result,
                            bool allowNonString = false);
bool TryGetBoolChildValue(const JsonNode& parentData, std::string_view childKey, bool& result, bool allowString = false,
                          bool allowInt = false);
bool TryGetIntChildValue(const JsonNode& parentData, std::string_view childKey, int& result, bool allowDouble = false,
                         bool allowString = false, bool allowBool = false);
bool TryGetLongChildValue(const JsonNode& parentData, std::string_view childKey, std::int64_t& result,
                          bool allowDouble = false, bool allowString = false, bool allowBool = false);
bool TryGetULongChildValue(const JsonNode& parentData, std::string_view childKey, std::uint64_t& result,
                           bool allowDouble = false, bool allowString = false, bool allowBool = false);
bool TryGetFloatChildValue(const JsonNode& parentData, std::string_view childKey, float& result,
                           bool allowString = false);
bool TryGetDoubleChildValue(const JsonNode& parentData, std::string_view childKey, double& result,
                            bool allowString = false);

// The first element that matches; none when there is none, or no array.

using JsonPredicate = std::function<bool(const JsonNode&)>;

JsonNode FindArrayElement(const JsonNode& arrayData, const JsonPredicate& matchElement);
JsonNode FindObjectArrayElement(const JsonNode& arrayData, std::string_view elementIdKey,
                                const JsonPredicate& matchElementId);
JsonNode FindObjectArrayElement(const JsonNode& arrayData, std::string_view elementIdKey, std::string_view elementId);
/// The id may also be written as a double or a string.
JsonNode FindObjectArrayElement(const JsonNode& arrayData, std::string_view elementIdKey, int elementId);

}  // namespace Extensions
