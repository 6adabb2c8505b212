#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace VeltoEngine {

enum class EAnyValueType { NULL_, SIMPLE, ARRAY, OBJECT };

namespace AnyValueExtensions {

constexpr bool IsSimple(EAnyValueType type) {
    return type == EAnyValueType::SIMPLE;
}

constexpr bool IsArray(EAnyValueType type) {
    return type == EAnyValueType::ARRAY;
}

constexpr bool IsObject(EAnyValueType type) {
    return type == EAnyValueType::OBJECT;
}

}  // namespace AnyValueExtensions

/// A node of a loosely typed tree: nothing, a text, a list of nodes or a dictionary of them. AnyValueT is the class
/// that derives from this. Nodes are shared, and compared, by reference.
///
/// The TryGet queries never fail. Any other list or dictionary operation throws std::logic_error on a node of the
/// wrong kind, or for a bad index or key.
template <class AnyValueT>
class AnyValueBase {
public:
    using Node = std::shared_ptr<AnyValueT>;
    using Field = std::pair<std::string, Node>;
    using Text = std::optional<std::string>;

    static constexpr const char* LOG_TAG = "[AnyValue] ";

    static Node NewSimple(Text simpleValue) {
        Node node = New(EAnyValueType::SIMPLE);
        node->_pSimpleValue(std::move(simpleValue));
        return node;
    }
    static Node NewArray() { return New(EAnyValueType::ARRAY); }
    static Node NewObject() { return New(EAnyValueType::OBJECT); }

    EAnyValueType _pType() const { return _type; }
    const Text& _pSimpleValue() const { return _simpleValue; }
    /// Does not change the kind.
    void _pSimpleValue(Text value) { _simpleValue = std::move(value); }

    bool TryGetSimpleValue(Text& value) const {
        value = _type == EAnyValueType::SIMPLE ? _simpleValue : Text();
        return _type == EAnyValueType::SIMPLE;
    }

    bool TryGetObjectField(const std::string& fieldKey, Node& fieldValueOut) const {
        const bool isThere = _objectFields.contains(fieldKey);
        fieldValueOut = isThere ? _objectFields.at(fieldKey) : nullptr;
        return isThere;
    }

    bool TryGetArrayLength(int& length) const {
        length = static_cast<int>(_arrayElements.size());
        return _type == EAnyValueType::ARRAY;
    }

    bool TryGetArrayElement(int index, Node& arrayElemOut) const {
        const bool isThere = index >= 0 && index < std::ssize(_arrayElements);
        arrayElemOut = isThere ? _arrayElements[index] : nullptr;
        return isThere;
    }

    // As either a list or a dictionary.

    int Count() const { return static_cast<int>(IsDictionary() ? Fields().size() : Elements().size()); }
    bool IsReadOnly() const { return false; }
    void Clear() { IsDictionary() ? Fields().clear() : Elements().clear(); }
    /// Calls `visit` with each Field of an object, or each Node of an array.
    void ForEach(const auto& visit) const {
        if (!IsDictionary()) return void(std::ranges::for_each(Elements(), visit));
        for (const auto& field : Fields()) visit(Field(field));
    }

    // As a list.

    std::vector<Node>& Elements() { return Require(EAnyValueType::ARRAY, _arrayElements); }
    const std::vector<Node>& Elements() const { return Require(EAnyValueType::ARRAY, _arrayElements); }
    const Node& operator[](int index) const { return Elements().at(index); }
    void Set(int index, Node element) { Elements().at(index) = std::move(element); }
    void Add(Node element) { Elements().push_back(std::move(element)); }
    void Insert(int index, Node element) { Elements().insert(Place(index, Count()), std::move(element)); }
    void RemoveAt(int index) { Elements().erase(Place(index, Count() - 1)); }
    bool Contains(const Node& element) const { return IndexOf(element) >= 0; }
    void CopyTo(std::span<Node> array) const { CopyAll(Elements(), array); }

    /// -1 when it is not there.
    int IndexOf(const Node& element) const {
        const auto found = std::ranges::find(Elements(), element);
        return found == Elements().end() ? -1 : static_cast<int>(found - Elements().begin());
    }

    bool Remove(const Node& element) {
        const int index = IndexOf(element);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }

    // As a dictionary, in the order of its keys.

    std::map<std::string, Node>& Fields() { return Require(EAnyValueType::OBJECT, _objectFields); }
    const std::map<std::string, Node>& Fields() const { return Require(EAnyValueType::OBJECT, _objectFields); }
    const Node& operator[](const std::string& key) const { return Fields().at(key); }
    /// Adds or replaces, where Add refuses a key that is there already.
    void Set(const std::string& key, Node value) { Fields()[key] = std::move(value); }
    void Add(const Field& field) { Add(field.first, field.second); }
    bool Remove(const std::string& key) { return Fields().erase(key) > 0; }
    bool Remove(const Field& field) { return Contains(field) && Remove(field.first); }
    bool ContainsKey(const std::string& key) const { return Fields().contains(key); }
    bool Contains(const Field& field) const { return ContainsKey(field.first) && (*this)[field.first] == field.second; }
    void CopyTo(std::span<Field> array) const { CopyAll(Fields(), array); }
    std::vector<std::string> Keys() const { return Collect(&Field::first); }
    std::vector<Node> Values() const { return Collect(&Field::second); }

    void Add(const std::string& key, Node value) {
        if (ContainsKey(key)) throw std::invalid_argument(LOG_TAG + ("Duplicate key: " + key));
        Set(key, std::move(value));
    }

    bool TryGetValue(const std::string& key, Node& value) const {
        return Require(EAnyValueType::OBJECT, *this).TryGetObjectField(key, value);
    }

private:
    static Node New(EAnyValueType type) {
        Node node = std::make_shared<AnyValueT>();
        node->_type = type;
        return node;
    }

    static void CopyAll(const auto& items, auto array) {
        if (array.size() < items.size()) throw std::length_error(LOG_TAG + std::string("The array is too short"));
        std::ranges::copy(items, array.begin());
    }

    bool IsDictionary() const { return _type == EAnyValueType::OBJECT; }

    auto& Require(EAnyValueType type, auto& contents) const {
        if (_type != type) throw std::logic_error(LOG_TAG + std::string("Not possible on this kind of node"));
        return contents;
    }

    auto Place(int index, int last) {
        if (index < 0 || index > last) throw std::out_of_range(LOG_TAG + ("Bad index: " + std::to_string(index)));
        return Elements().begin() + index;
    }

    template <class Part>
    std::vector<Part> Collect(Part Field::*part) const {
        std::vector<Part> parts;
        for (const auto& field : Fields()) parts.push_back(Field(field).*part);
        return parts;
    }

    EAnyValueType _type = EAnyValueType::NULL_;
    Text _simpleValue;
    // Each stays empty unless the node is of its kind.
    std::vector<Node> _arrayElements;
    std::map<std::string, Node> _objectFields;
};

class AnyValue : public AnyValueBase<AnyValue> {};

}  // namespace VeltoEngine
