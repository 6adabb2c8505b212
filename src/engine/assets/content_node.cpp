#include "engine/assets/content_node.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "engine/assets/content_text.h"

namespace engine {

using YamlLoader = YAML::Node (*)(const std::string& source);
static ContentNode ReadDocument(YamlLoader load, const std::string& source, const std::string& origin,
                                std::uintmax_t sourceBytes);

namespace {

/// The values that any document may hold, some thirty times as many as the largest file of the game's own.
constexpr std::uintmax_t LEAST_VALUE_ALLOWANCE = 100'000;

/// How many more values a document may expand to. An alias is converted anew wherever it is used, so a few lines of
/// aliases that each repeat the one before could otherwise fill the memory. Without aliases no value takes less than
/// a byte of text, so the allowance grows with the text and is never reached by a document that uses none.
struct ValueAllowance {
    std::uintmax_t left;

    void Take(const YAML::Node& yaml) {
        if (left-- == 0) throw YAML::Exception(yaml.Mark(), "its aliases expand to more values than a file may hold");
    }
};

}  // namespace

struct ContentNode::Data {
    YAML::NodeType::value kind = YAML::NodeType::Null;
    std::shared_ptr<const std::string> file;
    int line = 0;
    std::string key;
    std::string text;
    std::vector<ContentNode> items;

    /// yaml-cpp's own nodes are slow to walk and heavy to keep, so a file is converted once.
    static ContentNode Convert(const YAML::Node& yaml, Data data, int depth, ValueAllowance& allowance);
    void AddEntries(const YAML::Node& map, int depth, ValueAllowance& allowance);
    const ContentNode* Find(std::string_view wanted) const;
    /// Wherever each was written.
    static bool HoldTheSame(const ContentNode& one, const ContentNode& other);

    friend ContentNode ReadDocument(YamlLoader load, const std::string& source, const std::string& origin,
                                    std::uintmax_t sourceBytes) {
        try {
            ValueAllowance allowance{LEAST_VALUE_ALLOWANCE + sourceBytes};
            return Convert(load(source), {.file = std::make_shared<std::string>(origin), .line = 1}, 0, allowance);
        } catch (const YAML::Exception& error) {
            throw ContentError(fmt::format("{}:{}: {}", origin, error.mark.line + 1, error.msg));
        } catch (const std::ios_base::failure& error) {
            throw ContentError(fmt::format("{}: {}", origin, error.what()));
        } catch (const std::bad_alloc& error) {
            throw ContentError(fmt::format("{}: {}", origin, LoadFailureText(error)));
        }
    }
};

ContentNode ContentNode::Data::Convert(const YAML::Node& yaml, Data data, int depth, ValueAllowance& allowance) {
    // An anchor can contain its own alias.
    constexpr int MAX_DEPTH = 200;
    if (depth > MAX_DEPTH) throw YAML::Exception(yaml.Mark(), "nested too deeply");
    allowance.Take(yaml);

    data.kind = yaml.Type();
    if (yaml.IsScalar()) data.text = yaml.Scalar();
    if (yaml.IsMap()) data.AddEntries(yaml, depth, allowance);
    if (yaml.IsSequence()) {
        for (const YAML::Node& item : yaml) {
            data.items.push_back(
                Convert(item, {.file = data.file, .line = item.Mark().line + 1}, depth + 1, allowance));
        }
    }
    ContentNode node;
    node._data = std::make_shared<const Data>(std::move(data));
    return node;
}

void ContentNode::Data::AddEntries(const YAML::Node& map, int depth, ValueAllowance& allowance) {
    ContentNode merged;
    for (const auto& entry : map) {
        const std::string& name = entry.first.Scalar();
        if (Find(name)) throw YAML::Exception(entry.first.Mark(), fmt::format("'{}' is given twice", name));
        ContentNode value = Convert(entry.second, {.file = file, .line = entry.first.Mark().line + 1, .key = name},
                                    depth + 1, allowance);
        (name == "<<" ? merged : items.emplace_back()) = std::move(value);
    }
    for (const ContentNode& inherited : merged.Items()) {
        if (!Find(inherited.Key())) items.push_back(inherited);
    }
}

const ContentNode* ContentNode::Data::Find(std::string_view wanted) const {
    const auto found = std::ranges::find(items, wanted, &ContentNode::Key);
    return found == items.end() ? nullptr : &*found;
}

bool ContentNode::Data::HoldTheSame(const ContentNode& one, const ContentNode& other) {
    if (one._data == other._data) return true;
    if (!one._data || !other._data) return false;
    const Data& a = *one._data;
    const Data& b = *other._data;
    return a.kind == b.kind && a.key == b.key && a.text == b.text && std::ranges::equal(a.items, b.items, HoldTheSame);
}

std::string LoadFailureText(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error)) return "there is not enough memory to load it";
    return error.what();
}

ContentNode ContentNode::ParseFile(const std::filesystem::path& file) {
    std::error_code unreadable;
    const std::uintmax_t bytes = std::filesystem::file_size(file, unreadable);
    return ReadDocument(YAML::LoadFile, file, file, unreadable ? 0 : bytes);
}

ContentNode ParseContentText(const std::string& text, const std::string& origin) {
    return ReadDocument(YAML::Load, text, origin, text.size());
}

bool ContentNode::IsScalar() const {
    return _data && _data->kind == YAML::NodeType::Scalar;
}

bool ContentNode::IsList() const {
    return _data && _data->kind == YAML::NodeType::Sequence;
}

bool ContentNode::IsMap() const {
    return _data && _data->kind == YAML::NodeType::Map;
}

const std::string& ContentNode::Text() const {
    if (!IsScalar()) Fail("expected a single value");
    return _data->text;
}

std::span<const ContentNode> ContentNode::Items() const {
    if (IsScalar()) Fail("expected a list or a map");
    return _data ? _data->items : std::span<const ContentNode>();
}

const std::string& ContentNode::Key() const {
    static const std::string none;
    return _data ? _data->key : none;
}

const ContentNode& ContentNode::operator[](std::string_view key) const {
    static const ContentNode absent;
    const ContentNode* found = IsMap() ? _data->Find(key) : nullptr;
    return found ? *found : absent;
}

const ContentNode& ContentNode::Require(std::string_view key) const {
    const ContentNode& value = (*this)[key];
    if (!value) Fail(fmt::format("'{}' is missing", key));
    return value;
}

void ContentNode::AllowKeys(std::initializer_list<std::string_view> keys) const {
    if (!IsMap()) Fail("expected a map");
    for (const ContentNode& value : Items()) {
        if (std::ranges::find(keys, value.Key()) == keys.end()) value.Fail("unknown key");
    }
}

bool ContentNode::operator==(const ContentNode& other) const {
    if (_data == other._data) return true;
    if (!_data || !other._data || _data->line != other._data->line || *_data->file != *other._data->file) return false;
    return Data::HoldTheSame(*this, other);
}

std::string ContentNode::Location() const {
    return _data ? fmt::format("{}:{}", *_data->file, _data->line) : "content";
}

void ContentNode::Fail(std::string_view problem) const {
    throw ContentError(fmt::format("{}: {}{}{}", Location(), Key(), Key().empty() ? "" : ": ", problem));
}

}  // namespace engine
