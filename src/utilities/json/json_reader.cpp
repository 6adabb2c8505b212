/*
 * Parses the whole text on construction through the SAX interface of nlohmann::json and stores the
 * events as a list of tokens, which Read then plays back one by one. An error is stored too and
 * thrown only once the tokens before it have been read, so a caller may have handled part of a
 * malformed text by then.
 */
#include "utilities/json/json_reader.h"

#include <utility>

#include <nlohmann/json.hpp>

/// Writes down what the library's parser reports.
class JsonReader::Recorder final : public nlohmann::json::json_sax_t {
public:
    explicit Recorder(JsonReader& reader) : _reader(reader) {}

    // A null in the text is a token of its own without a value, unlike the None that marks the
    // end.
    bool null() override { return Add(JsonToken::Null); }
    bool boolean(bool value) override { return Add(JsonToken::Boolean, JsonData::New(value)); }
    bool string(std::string& value) override { return Add(JsonToken::String, JsonData::New(value)); }
    bool key(std::string& name) override { return Add(JsonToken::PropertyName, JsonData::New(name)); }
    bool binary(binary_t&) override { return Fail("Binary values are not JSON"); }

    bool number_integer(std::int64_t value) override {
        // 5 becomes an Int, 3000000000 a Long.
        if (std::in_range<int>(value)) return Add(JsonToken::Int, JsonData::New(static_cast<int>(value)));
        return Add(JsonToken::Long, JsonData::New(value));
    }

    bool number_unsigned(std::uint64_t value) override {
        // The library reports whole numbers without a minus sign here. From 2^63 upwards they
        // become a Double, which may round them.
        if (std::in_range<std::int64_t>(value)) return number_integer(static_cast<std::int64_t>(value));
        return number_float(static_cast<double>(value), {});
    }

    bool number_float(double value, const std::string&) override {
        return Add(JsonToken::Double, JsonData::New(value));
    }

    bool start_object(std::size_t) override { return Open(JsonToken::ObjectStart); }
    bool end_object() override { return Close(JsonToken::ObjectEnd); }
    bool start_array(std::size_t) override { return Open(JsonToken::ArrayStart); }
    bool end_array() override { return Close(JsonToken::ArrayEnd); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        return Fail(error.what());
    }

private:
    bool Add(JsonToken token, JsonNode value = nullptr) {
        _reader._entries.push_back({token, std::move(value)});
        return true;
    }

    // The outermost container is level 1, so 256 levels pass and the 257th fails.
    bool Open(JsonToken token) { return ++_depth <= MAX_DEPTH ? Add(token) : Fail("JSON is nested too deeply"); }

    bool Close(JsonToken token) {
        --_depth;
        return Add(token);
    }

    // Returning false makes the library stop, so no token follows the error.
    bool Fail(std::string message) {
        _reader._error = std::move(message);
        return false;
    }

    JsonReader& _reader;
    int _depth = 0;
};

JsonReader::JsonReader(std::string_view text) {
    Recorder recorder(*this);
    // The result can be ignored, as a failure is already in _error.
    nlohmann::json::sax_parse(text, &recorder);
}

bool JsonReader::Read() {
    // The entry is moved out, so the tokens can be read only once and only forwards. Past the end
    // an empty entry takes its place.
    _current = _next < _entries.size() ? std::move(_entries[_next++]) : Entry();
    if (Token() != JsonToken::None) return true;
    // Reading on after the error throws it again.
    if (_error) throw JsonError(*_error);
    return false;
}
