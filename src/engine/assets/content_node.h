#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// A mistake in a content file. Its text reads "file:line: what is wrong".
class ContentError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// A read-only piece of a parsed YAML file that knows where it was written. Cheap to copy.
class ContentNode {
public:
    /// Throws ContentError when the file is unreadable or malformed.
    static ContentNode ParseFile(const std::filesystem::path& file);

    /// False for an absent key and for null.
    explicit operator bool() const { return IsScalar() || IsList() || IsMap(); }
    bool IsScalar() const;
    bool IsList() const;
    bool IsMap() const;

    /// Fails unless this is a scalar.
    const std::string& Text() const;
    /// A list's items or a map's values, in the order written; nothing for null. Fails for a scalar.
    std::span<const ContentNode> Items() const;
    /// The key that this node stands under in its map.
    const std::string& Key() const;
    /// A map's value, or an empty node.
    const ContentNode& operator[](std::string_view key) const;
    /// The same, but fails when the key is absent.
    const ContentNode& Require(std::string_view key) const;
    /// Fails on the first key that is not listed, and when this is not a map.
    void AllowKeys(std::initializer_list<std::string_view> keys) const;

    /// "file:line".
    std::string Location() const;
    /// Throws a ContentError that points at this node.
    [[noreturn]] void Fail(std::string_view problem) const;

    /// Written at the same place of a file of the same name, with the same content: the same node of another parse
    /// of an unchanged file is equal.
    bool operator==(const ContentNode& other) const;

private:
    struct Data;
    friend ContentNode ParseContentText(const std::string& text, const std::string& origin);
    /// `origin` stands for the document's path in errors, and `bytes` is its length, if known.
    static ContentNode Parse(std::istream& source, const std::string& origin, std::uintmax_t bytes);

    std::shared_ptr<const Data> _data;
};

}  // namespace engine
