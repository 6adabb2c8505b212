#include "engine/assets/content_node.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include "engine/assets/content_text.h"
#include "engine/core/quit.h"

namespace engine {
namespace {

/// Deeper than this, reading a file, or walking what it holds, could run out of stack. An alias counts as deep as
/// what it names.
constexpr int MAX_DEPTH = 200;
/// A map of this many items or more finds a key through an index, one of fewer by looking at each.
constexpr std::size_t INDEXED_ITEMS = 16;
/// What any document may expand to: a hundred times what the largest file of the game's own does (622 KB).
constexpr std::uintmax_t LEAST_EXPANSION = 64 << 20;

using KeyIndex = std::unordered_map<std::string_view, std::size_t>;

}  // namespace

struct ContentNode::Data {
    YAML::NodeType::value kind = YAML::NodeType::Null;
    std::shared_ptr<const std::string> file;
    int line = 0;
    std::string key;
    /// For an alias, the node that it names, which holds the text and the items. An alias is shared, not copied.
    std::shared_ptr<const Data> named;
    std::string text;
    std::vector<ContentNode> items;
    /// Where each key of a large map stands among the items.
    std::shared_ptr<const KeyIndex> index;

    const Data& Body() const { return named ? *named : *this; }
    const ContentNode* Find(std::string_view wanted) const;
    /// Wherever each was written.
    static bool HoldTheSame(const ContentNode& one, const ContentNode& other);

    class Builder;
};

/// Makes the nodes from yaml-cpp's parse events as they come, so that nothing waits for the whole of a large file to
/// be parsed before it is checked, and a quit stops the read at once.
class ContentNode::Data::Builder final : public YAML::EventHandler {
public:
    /// What a value is counted as in the expansion, apart from its key and text: about what it takes in memory. So an
    /// expansion measures what a reader that copies out every value, and that looks through every alias, would hold.
    static constexpr std::uintmax_t VALUE_BYTES = sizeof(ContentNode) + sizeof(Data) + 4 * sizeof(void*);

    /// How far the values of a document may expand. An alias is shared where it is used, but whoever reads the
    /// document meets its values anew wherever it stands, so a few lines of aliases that each repeat the one before,
    /// or repeat a long text, could otherwise fill the memory. Without aliases no value, nor byte of its text, takes
    /// less than a byte of the document, give or take the few escapes that stand for longer text, so the allowance
    /// grows with the document by more than that, and is never reached by one that uses none.
    static std::uintmax_t Allowance(std::uintmax_t sourceBytes) {
        return LEAST_EXPANSION + (VALUE_BYTES + 2) * sourceBytes;
    }

    Builder(std::shared_ptr<const std::string> file, std::uintmax_t allowance)
        : _file(std::move(file)), _allowance(allowance) {}

    /// The document, or null for an empty one.
    ContentNode Root() {
        if (!_root._data) _root._data = std::make_shared<const Data>(Data{.file = _file, .line = 1});
        return std::move(_root);
    }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        AddLeaf(mark, anchor, YAML::NodeType::Null, "");
    }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor, const std::string& text) override {
        AddLeaf(mark, anchor, YAML::NodeType::Scalar, text);
    }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override;
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        Open(mark, anchor, YAML::NodeType::Sequence);
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        Open(mark, anchor, YAML::NodeType::Map);
    }
    void OnMapEnd() override { Close(); }

private:
    /// A node once made, with what it expands to and how deep it goes.
    struct Made {
        ContentNode node;
        std::uintmax_t expansion = 0;
        int depth = 1;
        /// The line that the node itself begins on, where an alias of it in a list stands, as yaml-cpp has it. The
        /// node stands at its key's line, if it has one.
        int line = 0;
    };

    struct Key {
        std::string name;
        int line = 0;
    };

    /// A list or a map being read.
    struct Collection {
        Data data;
        YAML::Mark mark;
        YAML::anchor_t anchor = YAML::NullAnchor;
        Made made;
        /// Read only for the key that it is, which is read as an empty one, as a key that is not a single value is.
        bool isKey = false;
        /// A map's key, until its value comes.
        std::optional<Key> key;
        /// What "<<" names, whose entries the map takes where it has none of its own.
        ContentNode merged;
        KeyIndex index;
    };

    /// Where the next node goes: under which key, written at which line, or whether it is itself a key.
    struct Place {
        std::string key;
        int line = 0;
        bool isKey = false;
    };

    static ContentNode Make(Data data);
    Place Next(const YAML::Mark& mark) const;
    void AddLeaf(const YAML::Mark& mark, YAML::anchor_t anchor, YAML::NodeType::value kind, const std::string& text);
    void Open(const YAML::Mark& mark, YAML::anchor_t anchor, YAML::NodeType::value kind);
    void Close();
    /// Gives the map on top the key of its next value, written at `mark`.
    void TakeKey(const YAML::Mark& mark, const std::string& name);
    /// Keeps a node that an anchor names, for the aliases to come.
    void Name(YAML::anchor_t anchor, const Made& made);
    /// Places a node in the collection on top, or as the document.
    void Add(Made made);
    void Append(Collection& map, ContentNode item);
    /// Counts a node against the allowance and the depth, and stops if the game is quitting.
    void Count(const YAML::Mark& mark, std::uintmax_t expansion, int depth);
    static const ContentNode* FindIn(const Collection& map, std::string_view key);

    std::shared_ptr<const std::string> _file;
    std::uintmax_t _allowance;
    std::vector<Collection> _open;
    /// By anchor, each node that an alias can name so far; one whose node is still being read has none.
    std::vector<std::optional<Made>> _named;
    ContentNode _root;
};

ContentNode::Data::Builder::Place ContentNode::Data::Builder::Next(const YAML::Mark& mark) const {
    if (_open.empty()) return {.line = 1};
    const Collection& parent = _open.back();
    if (parent.data.kind == YAML::NodeType::Sequence) return {.line = mark.line + 1};
    if (!parent.key) return {.line = mark.line + 1, .isKey = true};
    return {.key = parent.key->name, .line = parent.key->line};
}

void ContentNode::Data::Builder::Count(const YAML::Mark& mark, std::uintmax_t expansion, int depth) {
    StopLoadOnQuit();
    if (static_cast<int>(_open.size()) + depth > MAX_DEPTH + 1) throw YAML::Exception(mark, "nested too deeply");
    if (expansion > _allowance) {
        throw YAML::Exception(mark, "its aliases expand to more than a file may hold");
    }
    _allowance -= expansion;
}

ContentNode ContentNode::Data::Builder::Make(Data data) {
    ContentNode node;
    node._data = std::make_shared<const Data>(std::move(data));
    return node;
}

void ContentNode::Data::Builder::AddLeaf(const YAML::Mark& mark, YAML::anchor_t anchor, YAML::NodeType::value kind,
                                         const std::string& text) {
    Place place = Next(mark);
    const std::uintmax_t expansion = VALUE_BYTES + place.key.size() + text.size();
    // A key is counted with its value.
    Count(mark, place.isKey ? 0 : expansion, 1);
    if (place.isKey && anchor == YAML::NullAnchor) return TakeKey(mark, text);
    Made made{Make({.kind = kind, .file = _file, .line = place.line, .key = std::move(place.key), .text = text}),
              expansion, 1, mark.line + 1};
    Name(anchor, made);
    place.isKey ? TakeKey(mark, text) : Add(std::move(made));
}

void ContentNode::Data::Builder::OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) {
    // The parser refuses an alias whose anchor comes later, so one that has no node yet stands inside it.
    if (anchor >= _named.size() || !_named[anchor]) throw YAML::Exception(mark, "an alias stands inside what it names");
    const Made& named = *_named[anchor];
    Place place = Next(mark);
    Count(mark, place.isKey ? 0 : named.expansion + place.key.size(), named.depth);
    if (place.isKey) return TakeKey(mark, named.node.IsScalar() ? named.node.Text() : "");
    const std::shared_ptr<const Data>& body = named.node._data->named ? named.node._data->named : named.node._data;
    // A list's item is placed where it was written, as yaml-cpp's own nodes have it.
    const bool isItem = !_open.empty() && _open.back().data.kind == YAML::NodeType::Sequence;
    Add({Make({.kind = body->kind,
               .file = _file,
               .line = isItem ? named.line : place.line,
               .key = std::move(place.key),
               .named = body}),
         named.expansion, named.depth, named.line});
}

void ContentNode::Data::Builder::Open(const YAML::Mark& mark, YAML::anchor_t anchor, YAML::NodeType::value kind) {
    Place place = Next(mark);
    const std::uintmax_t expansion = VALUE_BYTES + place.key.size();
    Count(mark, expansion, 1);
    Collection& opened = _open.emplace_back();
    opened.data = {.kind = kind, .file = _file, .line = place.line, .key = std::move(place.key)};
    opened.mark = mark;
    opened.anchor = anchor;
    opened.made = {.expansion = expansion, .line = mark.line + 1};
    opened.isKey = place.isKey;
}

void ContentNode::Data::Builder::Close() {
    StopLoadOnQuit();
    Collection closed = std::move(_open.back());
    _open.pop_back();
    // Taken last, so that the map's own keys come first.
    for (const ContentNode& inherited : closed.merged.Items()) {
        if (!FindIn(closed, inherited.Key())) Append(closed, inherited);
    }
    if (!closed.index.empty()) closed.data.index = std::make_shared<const KeyIndex>(std::move(closed.index));
    closed.made.node = Make(std::move(closed.data));
    Name(closed.anchor, closed.made);
    // yaml-cpp reads a key that is not a single value as an empty one.
    closed.isKey ? TakeKey(closed.mark, "") : Add(std::move(closed.made));
}

void ContentNode::Data::Builder::TakeKey(const YAML::Mark& mark, const std::string& name) {
    Collection& map = _open.back();
    if (name != "<<" && FindIn(map, name)) throw YAML::Exception(mark, fmt::format("'{}' is given twice", name));
    map.key = Key{name, mark.line + 1};
}

void ContentNode::Data::Builder::Name(YAML::anchor_t anchor, const Made& made) {
    if (anchor == YAML::NullAnchor) return;
    if (anchor >= _named.size()) _named.resize(anchor + 1);
    _named[anchor] = made;
}

void ContentNode::Data::Builder::Add(Made made) {
    if (_open.empty()) {
        _root = std::move(made.node);
        return;
    }
    Collection& parent = _open.back();
    parent.made.expansion += made.expansion;
    parent.made.depth = std::max(parent.made.depth, made.depth + 1);
    if (parent.data.kind == YAML::NodeType::Sequence) {
        parent.data.items.push_back(std::move(made.node));
        return;
    }
    const bool isMerge = parent.key->name == "<<";
    parent.key.reset();
    if (isMerge) {
        parent.merged = std::move(made.node);
    } else {
        Append(parent, std::move(made.node));
    }
}

void ContentNode::Data::Builder::Append(Collection& map, ContentNode item) {
    std::vector<ContentNode>& items = map.data.items;
    items.push_back(std::move(item));
    if (items.size() == INDEXED_ITEMS) {
        for (std::size_t i = 0; i < items.size(); ++i) map.index.emplace(items[i].Key(), i);
    } else if (items.size() > INDEXED_ITEMS) {
        map.index.emplace(items.back().Key(), items.size() - 1);
    }
}

const ContentNode* ContentNode::Data::Builder::FindIn(const Collection& map, std::string_view key) {
    const std::vector<ContentNode>& items = map.data.items;
    if (!map.index.empty()) {
        const auto found = map.index.find(key);
        return found == map.index.end() ? nullptr : &items[found->second];
    }
    const auto found = std::ranges::find(items, key, &ContentNode::Key);
    return found == items.end() ? nullptr : &*found;
}

ContentNode ContentNode::Parse(std::istream& source, const std::string& origin, std::uintmax_t bytes) {
    try {
        Data::Builder builder(std::make_shared<const std::string>(origin), Data::Builder::Allowance(bytes));
        YAML::Parser parser(source);
        parser.HandleNextDocument(builder);
        return builder.Root();
    } catch (const YAML::Exception& error) {
        throw ContentError(fmt::format("{}:{}: {}", origin, error.mark.line + 1, error.msg));
    } catch (const std::ios_base::failure& error) {
        throw ContentError(fmt::format("{}: {}", origin, error.what()));
    } catch (const std::bad_alloc& error) {
        throw ContentError(fmt::format("{}: {}", origin, LoadFailureText(error)));
    }
}

const ContentNode* ContentNode::Data::Find(std::string_view wanted) const {
    const Data& body = Body();
    if (body.index) {
        const auto found = body.index->find(wanted);
        return found == body.index->end() ? nullptr : &body.items[found->second];
    }
    const auto found = std::ranges::find(body.items, wanted, &ContentNode::Key);
    return found == body.items.end() ? nullptr : &*found;
}

bool ContentNode::Data::HoldTheSame(const ContentNode& one, const ContentNode& other) {
    if (one._data == other._data) return true;
    if (!one._data || !other._data) return false;
    const Data& a = *one._data;
    const Data& b = *other._data;
    if (a.kind != b.kind || a.key != b.key) return false;
    const Data& aBody = a.Body();
    const Data& bBody = b.Body();
    return &aBody == &bBody || (aBody.text == bBody.text && std::ranges::equal(aBody.items, bBody.items, HoldTheSame));
}

std::string LoadFailureText(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error)) return "there is not enough memory to load it";
    return error.what();
}

ContentNode ContentNode::ParseFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw ContentError(fmt::format("{}:0: {}", file.string(), YAML::BadFile(file).msg));
    std::error_code unreadable;
    const std::uintmax_t bytes = std::filesystem::file_size(file, unreadable);
    return Parse(stream, file, unreadable ? 0 : bytes);
}

ContentNode ParseContentText(const std::string& text, const std::string& origin) {
    std::istringstream stream(text);
    return ContentNode::Parse(stream, origin, text.size());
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
    return _data->Body().text;
}

std::span<const ContentNode> ContentNode::Items() const {
    if (IsScalar()) Fail("expected a list or a map");
    return _data ? _data->Body().items : std::span<const ContentNode>();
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
