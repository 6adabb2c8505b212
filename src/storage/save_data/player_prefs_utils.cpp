/*
 * Converts values to and from the forms kept in the engine's preference store. Most text getters
 * pass a parser to GetStringAsValue, which tests for the key, parses the text and falls back to
 * the default, and the matching setters write through SetValueAsString. Dates follow the same rule
 * in a reader of their own, and bools bypass text altogether.
 */
#include "storage/save_data/player_prefs_utils.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/text/number_format.h"
#include "engine/text/number_text.h"
#include "engine/text/string_helpers.h"

namespace VeltoEngine::PlayerPrefsUtils {
namespace {

// Adapts the optional that engine::Parse returns to the bool and out-parameter that
// GetStringAsValue expects. On failure `value` is left untouched.
template <class T>
bool TryParseNumber(const std::string& text, T& value) {
    const std::optional<T> parsed = engine::Parse<T>(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
}

// Commas go wherever they stand, not just between thousands: "1,234.5" becomes "1234.5", and "1,5"
// becomes "15".
std::string WithoutGroupSeparators(const std::string& text) {
    return engine::ReplaceAll(engine::Trim(text), ",", "");
}

bool TryParseDouble(const std::string& text, double& value) {
    return TryParseNumber(WithoutGroupSeparators(text), value);
}

bool TryParseDecimal(const std::string& text, Decimal& value) {
    const std::string number = WithoutGroupSeparators(text);
    const char* end = number.data() + number.size();
    // std::from_chars accepts no leading plus, so the bool from starts_with is added to the start
    // as 0 or 1. "+2.5" is thus read from the "2".
    const auto result = std::from_chars(number.data() + number.starts_with('+'), end, value);
    // Both tests are needed, since from_chars is content with a valid prefix: "12abc" gives no
    // error but stops at the "a", short of `end`. Empty text fails with an error code.
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

bool GetBool(std::string_view saveKey, bool defaultValue) {
    // Any nonzero integer reads as true, although SetBool writes only 1 or 0.
    return engine::preferences::GetInt(saveKey, defaultValue ? 1 : 0) != 0;
}

void SetBool(std::string_view saveKey, bool value) {
    engine::preferences::SetInt(saveKey, value ? 1 : 0);
}

int64_t GetLong(std::string_view saveKey, int64_t defaultValue) {
    return GetStringAsValue(saveKey, defaultValue, TryParseNumber<int64_t>);
}

void SetLong(std::string_view saveKey, int64_t value) {
    SetValueAsString(saveKey, value);
}

uint64_t GetULong(std::string_view saveKey, uint64_t defaultValue) {
    return GetStringAsValue(saveKey, defaultValue, TryParseNumber<uint64_t>);
}

void SetULong(std::string_view saveKey, uint64_t value) {
    SetValueAsString(saveKey, value);
}

double GetDouble(std::string_view saveKey, double defaultValue) {
    return GetStringAsValue(saveKey, defaultValue, TryParseDouble);
}

void SetDouble(std::string_view saveKey, double value) {
    SetValueAsString(saveKey, engine::FormatNumber(value));
}

Decimal GetDecimal(std::string_view saveKey, Decimal defaultValue) {
    return GetStringAsValue(saveKey, defaultValue, TryParseDecimal);
}

void SetDecimal(std::string_view saveKey, Decimal value) {
    char text[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same value. It
    // adds no terminator, so the end of the view comes from the returned pointer.
    SetValueAsString(saveKey, std::string_view(text, std::to_chars(std::begin(text), std::end(text), value).ptr));
}

void LogUnreadable(std::string_view saveKey, std::string_view text) {
    engine::LogWarning("[PlayerPrefsUtils] The value saved under '{}' does not read as one: '{}'", saveKey, text);
}

engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue) {
    if (!engine::preferences::HasKey(key)) return defaultValue;
    const std::string text = engine::preferences::GetString(key);
    const std::optional<engine::DateTime> value = engine::DateTime::Parse(text);
    // An absent key has already returned the default silently, so the warning is kept for text
    // that is stored but unreadable.
    if (!value) LogUnreadable(key, text);
    return value.value_or(defaultValue);
}

void SetDateTime(std::string_view key, engine::DateTime value) {
    SetValueAsString(key, value);
}

void SetDate(std::string_view key, engine::DateTime value) {
    SetValueAsString(key, value.ToDateString());
}

}  // namespace VeltoEngine::PlayerPrefsUtils
