/*
 * Builds JSON text one token at a time over a stack of open levels, the lowest being the text
 * itself. Values and opening brackets pass through WriteToken, which adds the comma and line break
 * unless a property name has already done so. Names and closing brackets make their own checks of
 * what is due.
 */
#include "utilities/json/json_writer.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "utilities/json/json_data.h"

namespace {

constexpr std::size_t INDENT = 4;

// Invalid UTF-8 in a string becomes the replacement character instead of making dump throw.
std::string Encode(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void JsonWriter::WritePropertyName(std::string_view name) {
    Expect(_levels.back().scope == Scope::OBJECT && !_isValueDue, "No property name is due here");
    BeginItem();
    _text += Encode(name);
    _text += _options.prettyPrint ? ": " : ":";
    _isValueDue = true;
}

void JsonWriter::Write(double number) {
    WriteToken(Encode(number));
}

void JsonWriter::Write(long double number) {
    if (!std::isfinite(number)) return WriteNull();
    WriteToken(fmt::format("{:.18g}", number));
}

void JsonWriter::Write(std::string_view str) {
    WriteToken(Encode(str));
}

void JsonWriter::Open(Scope scope, char bracket) {
    // Written before the push, so that the comma and indent are those of the parent level.
    WriteToken({&bracket, 1});
    _levels.push_back({scope});
}

void JsonWriter::Close(Scope scope, char bracket) {
    const Level level = _levels.back();
    Expect(level.scope == scope && !_isValueDue, "That end is not due here");
    _isValueDue = false;
    if (level.scope != Scope::TOP) _levels.pop_back();
    // The level is popped by now, so the bracket lines up with the parent's items. An empty level
    // stays on one line, as {} or [].
    if (!level.isEmpty) BreakLine();
    _text += bracket;
}

void JsonWriter::WriteToken(std::string_view token) {
    if (!std::exchange(_isValueDue, false)) {
        const Level& level = _levels.back();
        Expect(level.scope != Scope::OBJECT, "A property name is due here");
        Expect(level.scope != Scope::TOP || level.isEmpty, "The text is complete already");
        BeginItem();
    }
    _text += token;
}

void JsonWriter::BeginItem() {
    if (!std::exchange(_levels.back().isEmpty, false)) _text += ',';
    if (_levels.back().scope != Scope::TOP) BreakLine();
}

void JsonWriter::BreakLine() {
    if (_options.prettyPrint) _text.append(1, '\n').append(INDENT * (_levels.size() - 1), ' ');
}

void JsonWriter::Expect(bool isInOrder, const char* problem) const {
    if (_options.validate && !isInOrder) throw JsonError(problem);
}
