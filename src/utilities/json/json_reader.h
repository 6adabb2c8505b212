#pragma once

#include <optional>

#include "utilities/json/json_data.h"

enum class JsonToken {
    None,
    ObjectStart,
    ObjectEnd,
    ArrayStart,
    ArrayEnd,
    PropertyName,
    Int,
    Long,
    Double,
    String,
    Boolean,
    Null,
};
BOOST_DESCRIBE_ENUM(JsonToken, None, ObjectStart, ObjectEnd, ArrayStart, ArrayEnd, PropertyName, Int, Long, Double,
                    String, Boolean, Null)

/// Hands out the tokens of a text that holds one JSON value. A whole number is an Int, a Long or a Double, whichever
/// is the first to fit.
class JsonReader {
public:
    /// Deeper nesting counts as malformed, so that code which walks a loaded tree cannot run out of stack.
    static constexpr int MAX_DEPTH = 256;

    explicit JsonReader(std::string_view text);

    /// Moves to the next token; false at the end. Throws JsonError on reaching a malformed place.
    bool Read();
    JsonToken Token() const { return _current.token; }
    /// The token's value or property name; none for a token that has neither.
    const JsonNode& Value() const { return _current.value; }

private:
    class Recorder;

    struct Entry {
        JsonToken token = JsonToken::None;
        JsonNode value;
    };

    std::vector<Entry> _entries;
    std::size_t _next = 0;
    Entry _current;
    /// What is wrong after the last entry.
    std::optional<std::string> _error;
};
