/*
 * Turns markup into a flat list of styled characters plus a list of link targets. Parse cuts the
 * input at each '>' and hands the pieces to a Builder, either as text or as a tag. The Builder
 * keeps the bold depth, the open colours and the current link, and AddText stamps that state on
 * each character it adds, so a tag affects only text added after it. Plain uses the same Builder
 * without looking for tags.
 */
#include "engine/canvas/text/rich_text.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/text/unicode.h"

namespace engine {
namespace {

// Accepts a listed name, #RRGGBB or #RRGGBBAA. Names are matched in lower case only, while hex
// digits may be in either case.
std::optional<glm::vec4> ParseTagColor(std::string_view text) {
    static const std::map<std::string_view, std::string_view> NAMED = {
        {"black", "#000000"},  {"blue", "#0000FF"}, {"green", "#00FF00"}, {"grey", "#808080"},
        {"orange", "#FF8000"}, {"red", "#FF0000"},  {"white", "#FFFFFF"}, {"yellow", "#FFFF00"}};
    if (const auto named = NAMED.find(text); named != NAMED.end()) text = named->second;
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;

    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Parsing must reach the end of the text, so "#12G456", which stops at the G, is refused.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Six digits get full opacity: FF8000 becomes FF8000FF, so both forms unpack alike below.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    return glm::vec4(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF) / 255.0f;
}

std::string_view Unquoted(std::string_view text) {
    const bool isQuoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    return isQuoted ? text.substr(1, text.size() - 2) : text;
}

/// Builds a RichText from runs of text and the tags between them.
class Builder {
public:
    void AddText(std::string_view text) {
        const std::u32string codes = ToUtf32(text);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const bool isBreak = IsBreak(codes[i]);
            _result.characters.push_back({.code = isBreak ? U'\n' : codes[i],
                                          .isBold = _boldDepth > 0,
                                          .color = _colors.empty() ? std::nullopt : _colors.back(),
                                          .link = _link});
            // Two different break characters in a row count as one break, so "\r\n" gives one line
            // end while "\n\n" gives two.
            if (isBreak && i + 1 < codes.size() && IsBreak(codes[i + 1]) && codes[i + 1] != codes[i]) ++i;
        }
    }

    /// Applies what stands between '<' and '>'; false when it is no tag.
    bool ApplyTag(std::string_view tag) {
        if (tag == "b") {
            ++_boldDepth;
        } else if (tag == "/b") {
            // Clamped at zero so that a stray closing tag does not cancel a later opening one.
            _boldDepth = std::max(_boldDepth - 1, 0);
        } else if (tag.starts_with("color=")) {
            // An unreadable colour is pushed too, as no colour, so that its closing tag removes
            // this entry and not the one around it.
            _colors.push_back(ParseTagColor(ValueOf(tag)));
        } else if (tag == "/color") {
            if (!_colors.empty()) _colors.pop_back();
        } else if (tag.starts_with("link=")) {
            // The index is taken before the link is added, so it is the new link's own position.
            // Links do not nest: a new one replaces the current, and closing leaves none.
            _link = static_cast<int>(_result.links.size());
            _result.links.emplace_back(ValueOf(tag));
        } else if (tag == "/link") {
            _link = -1;
        } else {
            return false;
        }
        return true;
    }

    // Moves the result out, so the Builder is spent afterwards.
    RichText Take() { return std::move(_result); }

private:
    static bool IsBreak(char32_t code) { return code == U'\n' || code == U'\r'; }
    static std::string_view ValueOf(std::string_view tag) { return Unquoted(tag.substr(tag.find('=') + 1)); }

    RichText _result;
    std::vector<std::optional<glm::vec4>> _colors;
    int _boldDepth = 0;
    int _link = -1;
};

}  // namespace

RichText RichText::Parse(std::string_view markup) {
    Builder builder;
    while (!markup.empty()) {
        const std::size_t close = markup.find('>');
        if (close == std::string_view::npos) break;
        // The nearest '<' before the '>' opens the tag, so in "a <b <b>" the first "<b " stays
        // text. Without any '<', rfind gives npos and min turns that into close, which marks a
        // lone '>'.
        const std::size_t open = std::min(markup.rfind('<', close), close);
        builder.AddText(markup.substr(0, open));
        const std::string_view bracketed = markup.substr(open, close - open + 1);
        // A lone '>' or an unknown tag is added as text with its brackets, in the style current at
        // that point.
        if (open == close || !builder.ApplyTag(bracketed.substr(1, bracketed.size() - 2))) builder.AddText(bracketed);
        markup.remove_prefix(close + 1);
    }
    builder.AddText(markup);
    return builder.Take();
}

RichText RichText::Plain(std::string_view text) {
    Builder builder;
    builder.AddText(text);
    return builder.Take();
}

std::string RichText::WithoutMarkup() const {
    std::u32string codes;
    for (const StyledCharacter& character : characters) codes += character.code;
    return ToUtf8(codes);
}

}  // namespace engine
