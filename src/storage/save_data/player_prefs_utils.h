#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/system/date_time.h"
#include "engine/system/preferences.h"
#include "utilities/text_form.h"

/// The types that the preference store lacks: a bool is kept as an integer, and the rest as text.
/// A stored text that does not parse reads as the caller's default.
namespace VeltoEngine::PlayerPrefsUtils {

/// The widest number there is, good for at least 18 decimal digits.
using Decimal = long double;

template <class T>
using TryParseValue = std::function<bool(const std::string& text, T& value)>;

bool GetBool(std::string_view saveKey, bool defaultValue);
void SetBool(std::string_view saveKey, bool value);
int64_t GetLong(std::string_view saveKey, int64_t defaultValue);
void SetLong(std::string_view saveKey, int64_t value);
uint64_t GetULong(std::string_view saveKey, uint64_t defaultValue);
void SetULong(std::string_view saveKey, uint64_t value);
double GetDouble(std::string_view saveKey, double defaultValue);
/// Keeps 15 significant digits.
void SetDouble(std::string_view saveKey, double value);
Decimal GetDecimal(std::string_view saveKey, Decimal defaultValue);
void SetDecimal(std::string_view saveKey, Decimal value);

engine::DateTime GetDateTime(std::string_view key, engine::DateTime defaultValue);
/// Keeps whole seconds.
void SetDateTime(std::string_view key, engine::DateTime value);
/// Leaves out the time of day.
void SetDate(std::string_view key, engine::DateTime value);

/// Logs a warning that a stored text did not parse, and so reads as the default.
void LogUnreadable(std::string_view saveKey, std::string_view text);

template <class T>
T GetStringAsValue(std::string_view saveKey, T defaultValue,
                   const TryParseValue<std::type_identity_t<T>>& tryParseFunc) {
    if (!engine::preferences::HasKey(saveKey)) return defaultValue;
    T value{};
    const std::string text = engine::preferences::GetString(saveKey);
    if (tryParseFunc(text, value)) return value;
    LogUnreadable(saveKey, text);
    return defaultValue;
}

template <class T>
void SetValueAsString(std::string_view saveKey, const T& value) {
    engine::preferences::SetString(saveKey, TextForm(value));
}

}  // namespace VeltoEngine::PlayerPrefsUtils
