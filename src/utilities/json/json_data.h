#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <boost/describe.hpp>

/// Malformed text, a writer called out of order, or a node used as a kind that it is not.
class JsonError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

enum class JsonType { None, Object, Array, String, Int, Long, Double, Boolean };
BOOST_DESCRIBE_ENUM(JsonType, None, Object, Array, String, Int, Long, Double, Boolean)

class JsonData;
/// Nodes are shared by reference. A null one is "none", which is not the same as an empty node.
using JsonNode = std::shared_ptr<JsonData>;

/// A node of a JSON tree. It starts empty, and becomes an object or an array when first used as one.
class JsonData {
public:
    using Member = std::pair<std::string, JsonNode>;

    static JsonNode NewEmpty() { return std::make_shared<JsonData>(); }
    static JsonNode NewObject() { return New(Object()); }
    static JsonNode NewArray() { return New(Array()); }
    /// A text, int, int64_t, double or bool.
    template <class T>
    static JsonNode New(T value) {
        JsonNode node = NewEmpty();
        node->_value = std::move(value);
        return node;
    }

    JsonType Type() const { return static_cast<JsonType>(_value.index()); }
    /// A value's usual text; for any other node, a fixed description.
    std::string ToString() const;

    /// The value as its own kind: std::string, int, int64_t, double or bool. Any other throws.
    template <class T>
    const T& As() const {
        if (!std::holds_alternative<T>(_value)) ThrowWrongKind();
        return std::get<T>(_value);
    }

    // As an object. Members keep the order in which their keys first came.
    const std::vector<Member>& Members() { return Become<Object>().members; }
    bool Contains(std::string_view key) { return Become<Object>().places.contains(key); }
    /// None when there is no such member.
    JsonNode Get(std::string_view key);
    void Set(const std::string& key, JsonNode value);
    void Remove(std::string_view key);

    /// As an array.
    std::vector<JsonNode>& Elements() { return Become<Array>(); }

private:
    struct Object {
        std::vector<Member> members;
        std::map<std::string, std::size_t, std::less<>> places;
    };
    using Array = std::vector<JsonNode>;

    template <class Container>
    Container& Become() {
        if (Type() == JsonType::None) _value = Container();
        if (!std::holds_alternative<Container>(_value)) ThrowWrongKind();
        return std::get<Container>(_value);
    }

    [[noreturn]] void ThrowWrongKind() const;

    /// In the order of JsonType.
    std::variant<std::monostate, Object, Array, std::string, int, std::int64_t, double, bool> _value;
};

/// False for none.
inline bool IsJsonType(const JsonNode& node, JsonType type) {
    return node && node->Type() == type;
}
