/*
 * Finds nodes in a JSON tree and turns them into C++ values. Lookups go by key, by path or by a
 * search through an array, and give none when nothing is there. The plain getters want the exact
 * kind and fall back to a default; the Value getters convert between kinds as their flags allow
 * and report success. Those conversions share a few templates that return an optional, which
 * Deliver splits into a result and a bool.
 */
#include "utilities/json/json_reading.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/reflection/enum_text.h"
#include "engine/text/number_text.h"
#include "engine/text/string_helpers.h"
#include "storage/data_path.h"
#include "utilities/object_extensions.h"

namespace Extensions {
namespace {

// Makes a node of the wrong kind look like a missing one, so that callers have a single case to
// handle.
JsonNode IfType(const JsonNode& node, JsonType type) {
    return IsJsonType(node, type) ? node : nullptr;
}

// The parent is filtered first because JsonData::Get throws on other kinds and would turn an empty
// node into an object.
JsonNode ChildOf(const JsonNode& parent, std::string_view key) {
    return TryGet(IfType(parent, JsonType::Object), key);
}

JsonNode Step(JsonData& node, const std::string& key, std::optional<int> index) {
    // Checking the kind first means that this step never changes an empty node; it is logged and
    // gives none.
    if (node.Type() != (index ? JsonType::Array : JsonType::Object)) {
        engine::LogError("{}TryGet: Current data is not {}: {}", LOG_TAG, index ? "array" : "object",
                         engine::ToText(node.Type()));
        return nullptr;
    }
    if (!index) return node.Get(key);
    // An index out of range gives none without a log entry.
    return *index >= 0 && *index < std::ssize(node.Elements()) ? node.Elements()[*index] : nullptr;
}

template <class T>
T ValueOr(const JsonNode& node, const T& defaultValue) {
    // As throws on another kind, so callers pass a node that is already filtered by type, or none.
    return node ? node->As<T>() : defaultValue;
}

template <class T>
bool Deliver(const std::optional<T>& value, T& result) {
    // On failure the caller's variable is overwritten with zero or false; it does not keep its
    // earlier value.
    result = value.value_or(T());
    return value.has_value();
}

template <class T>
std::optional<T> ParseString(const JsonNode& node) {
    return IsJsonType(node, JsonType::String) ? engine::Parse<T>(node->As<std::string>()) : std::nullopt;
}

// Widens both whole kinds to 64 bits, so that the conversions have only one type to deal with.
std::optional<std::int64_t> WholeNumberOf(const JsonNode& node) {
    if (IsJsonType(node, JsonType::Int)) return node->As<int>();
    if (IsJsonType(node, JsonType::Long)) return node->As<std::int64_t>();
    return std::nullopt;
}

// Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. The range is checked first
// because casting a double that does not fit is undefined behaviour.
template <class Integer>
std::optional<Integer> Truncate(double value) {
    using Limits = std::numeric_limits<Integer>;
    // The largest 64-bit integers round up to a double that does not fit, which the second test shuts out.
    const bool isInRange = value >= static_cast<double>(Limits::min()) && value <= static_cast<double>(Limits::max());
    // For std::int64_t the bound is 2^63. NaN fails the comparisons above and ends here too.
    if (!isInRange || value >= std::ldexp(1.0, Limits::digits)) return std::nullopt;
    return static_cast<Integer>(value);
}

// A whole number is decided at once, whatever the flags say; these only open the way for the other
// kinds.
template <class Integer>
std::optional<Integer> ToInteger(const JsonNode& node, bool allowDouble, bool allowString, bool allowBool) {
    if (const auto whole = WholeNumberOf(node)) {
        // Only signed targets are checked against their range. For an unsigned 64-bit one the bits
        // are kept, so -1 becomes 18446744073709551615.
        if (std::is_signed_v<Integer> && !std::in_range<Integer>(*whole)) return std::nullopt;
        return static_cast<Integer>(*whole);
    }
    if (allowDouble && IsJsonType(node, JsonType::Double)) return Truncate<Integer>(node->As<double>());
    if (allowBool && IsJsonType(node, JsonType::Boolean)) return node->As<bool>() ? 1 : 0;
    // None ends up here as well and gives no value, because ParseString accepts only a text node.
    return allowString ? ParseString<Integer>(node) : std::nullopt;
}

template <class Real>
std::optional<Real> ToReal(const JsonNode& node, bool allowString) {
    // Large whole numbers may be rounded: 16777217 becomes 16777216 as a float.
    if (const auto whole = WholeNumberOf(node)) return static_cast<Real>(*whole);
    if (!IsJsonType(node, JsonType::Double)) return allowString ? ParseString<Real>(node) : std::nullopt;
    const double value = node->As<double>();
    // A value such as 1e39 is refused for float instead of becoming infinite. For double nothing
    // is refused.
    const bool fits = std::is_same_v<Real, double> || std::abs(value) <= std::numeric_limits<Real>::max();
    return fits ? std::optional(static_cast<Real>(value)) : std::nullopt;
}

std::optional<bool> ToBool(const JsonNode& node, bool allowString, bool allowInt) {
    if (IsJsonType(node, JsonType::Boolean)) return node->As<bool>();
    // A text that does not parse as a bool can still count as a number below, but only when both
    // flags are set.
    if (const auto word = ParseString<bool>(node); word && allowString) return word;
    if (!allowInt) return std::nullopt;
    // Doubles are left out, so 1.0 gives no value. A number other than 0 is true.
    const auto number = ToInteger<std::int64_t>(node, false, allowString, false);
    return number ? std::optional(*number != 0) : std::nullopt;
}

}  // namespace

JsonNode TryGet(const JsonNode& data, std::string_view key) {
    // Only none is caught here. A node that is neither an object nor empty makes Get throw, and an
    // empty one becomes an object.
    return data ? data->Get(key) : nullptr;
}

JsonNode TryGet(const JsonNode& data, std::string_view key, JsonType type) {
    return IfType(TryGet(data, key), type);
}

JsonNode JsonAtPath(const JsonNode& root, std::string_view path) {
    // Dots and slashes separate alike: "a.b/c" leads through a, b and c. A key that contains
    // either of them cannot be reached this way.
    return JsonAtPath(root, engine::Split(engine::ReplaceAll(path, ".", "/"), '/'), 0);
}

JsonNode JsonAtPath(const JsonNode& root, std::span<const std::string> nodes, int startIndex) {
    if (startIndex < 0) return nullptr;
    JsonNode node = root;
    // Goes down by key only and stops at the first none; an array or a plain value on the way
    // throws. A start at or past the end gives the root itself.
    for (int i = startIndex; node && i < std::ssize(nodes); ++i) node = TryGet(node, nodes[i]);
    return node;
}

JsonNode TryGet(const JsonNode& data, const VeltoEngine::IDataPathReadOnly& path) {
    JsonNode node = data;
    for (std::size_t i = 0; node && i < path._pElements().size(); ++i) {
        // The two lists run in parallel: where there is an index the step goes into an array,
        // otherwise it goes by key.
        node = Step(*node, path._pElements()[i], path._pIndices()[i]);
    }
    return node;
}

JsonNode TryGet(const JsonNode& data, const VeltoEngine::IDataPathReadOnly& path, JsonType type) {
    return IfType(TryGet(data, path), type);
}

std::string TryGetString(const JsonNode& data, std::string_view key, const std::string& defaultValue) {
    return ValueOr(TryGet(data, key, JsonType::String), defaultValue);
}

int TryGetInt(const JsonNode& data, std::string_view key, int defaultValue) {
    // No conversion takes place: a Long or a Double gives the default, where TryGetIntValue could
    // still convert it.
    return ValueOr(TryGet(data, key, JsonType::Int), defaultValue);
}

double TryGetDouble(const JsonNode& data, std::string_view key, double defaultValue) {
    // A number written as 3 is read as an Int, so it gives the default here; TryGetDoubleValue
    // accepts it.
    return ValueOr(TryGet(data, key, JsonType::Double), defaultValue);
}

bool TryGetBool(const JsonNode& data, std::string_view key, bool defaultValue) {
    return ValueOr(TryGet(data, key, JsonType::Boolean), defaultValue);
}

bool TryGetStringValue(const JsonNode& data, std::string& result, bool allowNonString) {
    // With allowNonString any node will do, even an object, which gives its fixed description and
    // true.
    const bool isReadable = data && (allowNonString || data->Type() == JsonType::String);
    result = isReadable ? data->ToString() : "";
    return isReadable;
}

bool TryGetBoolValue(const JsonNode& data, bool& result, bool allowString, bool allowInt) {
    return Deliver(ToBool(data, allowString, allowInt), result);
}

bool TryGetIntValue(const JsonNode& data, int& result, bool allowDouble, bool allowString, bool allowBool) {
    return Deliver(ToInteger<int>(data, allowDouble, allowString, allowBool), result);
}

bool TryGetLongValue(const JsonNode& data, std::int64_t& result, bool allowDouble, bool allowString, bool allowBool) {
    return Deliver(ToInteger<std::int64_t>(data, allowDouble, allowString, allowBool), result);
}

bool TryGetULongValue(const JsonNode& data, std::uint64_t& result, bool allowDouble, bool allowString, bool allowBool) {
    return Deliver(ToInteger<std::uint64_t>(data, allowDouble, allowString, allowBool), result);
}

bool TryGetFloatValue(const JsonNode& data, float& result, bool allowString) {
    return Deliver(ToReal<float>(data, allowString), result);
}

bool TryGetDoubleValue(const JsonNode& data, double& result, bool allowString) {
    return Deliver(ToReal<double>(data, allowString), result);
}

bool TryGetStringChildValue(const JsonNode& parentData, std::string_view childKey, std::string& result,
                            bool allowNonString) {
    // A parent that is none or not an object counts as a missing child: the result is cleared and
    // false returned, with no exception. The other child getters work the same way.
    return TryGetStringValue(ChildOf(parentData, childKey), result, allowNonString);
}

bool TryGetBoolChildValue(const JsonNode& parentData, std::string_view childKey, bool& result, bool allowString,
                          bool allowInt) {
    return TryGetBoolValue(ChildOf(parentData, childKey), result, allowString, allowInt);
}

bool TryGetIntChildValue(const JsonNode& parentData, std::string_view childKey, int& result, bool allowDouble,
                         bool allowString, bool allowBool) {
    return TryGetIntValue(ChildOf(parentData, childKey), result, allowDouble, allowString, allowBool);
}

bool TryGetLongChildValue(const JsonNode& parentData, std::string_view childKey, std::int64_t& result, bool allowDouble,
                          bool allowString, bool allowBool) {
    return TryGetLongValue(ChildOf(parentData, childKey), result, allowDouble, allowString, allowBool);
}

bool TryGetULongChildValue(const JsonNode& parentData, std::string_view childKey, std::uint64_t& result,
                           bool allowDouble, bool allowString, bool allowBool) {
    return TryGetULongValue(ChildOf(parentData, childKey), result, allowDouble, allowString, allowBool);
}

bool TryGetFloatChildValue(const JsonNode& parentData, std::string_view childKey, float& result, bool allowString) {
    return TryGetFloatValue(ChildOf(parentData, childKey), result, allowString);
}

bool TryGetDoubleChildValue(const JsonNode& parentData, std::string_view childKey, double& result, bool allowString) {
    return TryGetDoubleValue(ChildOf(parentData, childKey), result, allowString);
}

JsonNode FindArrayElement(const JsonNode& arrayData, const JsonPredicate& matchElement) {
    if (!IsJsonType(arrayData, JsonType::Array) || !matchElement) return nullptr;
    // Elements that are none are passed to the predicate as well, so it has to cope with a null
    // node.
    const auto found = std::ranges::find_if(arrayData->Elements(), matchElement);
    return found == arrayData->Elements().end() ? nullptr : *found;
}

JsonNode FindObjectArrayElement(const JsonNode& arrayData, std::string_view elementIdKey,
                                const JsonPredicate& matchElementId) {
    // Checked here because the lambda below is never empty and would hide a missing predicate from
    // FindArrayElement.
    if (!matchElementId) return nullptr;
    return FindArrayElement(arrayData, [&](const JsonNode& element) {
        // Elements that are not objects or lack the key are passed over, so the predicate never
        // gets none.
        const JsonNode id = ChildOf(element, elementIdKey);
        return id && matchElementId(id);
    });
}

JsonNode FindObjectArrayElement(const JsonNode& arrayData, std::string_view elementIdKey, std::string_view elementId) {
    return FindObjectArrayElement(arrayData, elementIdKey, [&](const JsonNode& id) {
        // The kind is tested first, as As would throw on a number. The number 5 therefore does not
        // match the text "5".
        return id->Type() == JsonType::String && id->As<std::string>() == elementId;
    });
}

JsonNode FindObjectArrayElement(const JsonNode& arrayData, std::string_view elementIdKey, int elementId) {
    return FindObjectArrayElement(arrayData, elementIdKey, [&](const JsonNode& id) {
        // An id without a whole value compares unequal to every number, 0 included. Doubles are
        // truncated, so 7.9 matches 7.
        return ToInteger<int>(id, true, true, false) == elementId;
    });
}

}  // namespace Extensions
