/*
 * Builds a URL as text while remembering which part was added last. The public Append methods
 * format their own piece, then pass it to the private Append with the parts it may follow, and
 * that one check keeps the order. SetUrl works out the last part from existing text, so building
 * can go on from there.
 */
#include "storage/downloads/url_builder.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/net/url.h"
#include "engine/reflection/enum_text.h"

namespace VeltoEngine {

// The last part is found first, because GetLastPart can throw and the old URL must then stay as it
// was.
UrlBuilder& UrlBuilder::SetUrl(std::string_view url) {
    _lastPart = GetLastPart(url);
    _sb = url;
    return *this;
}

UrlBuilder& UrlBuilder::AppendScheme(std::string_view scheme) {
    return Append(EPart::SCHEME, {EPart::NULL_}, fmt::format("{}:", scheme));
}

UrlBuilder& UrlBuilder::AppendAuthority(std::string_view host, std::string_view user, int port) {
    std::string text = fmt::format("//{}{}{}", user, user.empty() ? "" : "@", host);
    // Port 0 is written; only a negative one is left out.
    if (port >= 0) text += fmt::format(":{}", port);
    return Append(EPart::AUTH, {EPart::SCHEME}, text);
}

UrlBuilder& UrlBuilder::AppendPath(std::string_view path) {
    const std::string text = fmt::format("{}{}", path.starts_with('/') ? "" : "/", path);
    // A path may follow a path, so "a" and then "/b" give "/a/b".
    return Append(EPart::PATH, {EPart::SCHEME, EPart::AUTH, EPart::PATH}, text);
}

UrlBuilder& UrlBuilder::AppendQuery(std::string_view key, std::string_view value, bool doUrlEncode) {
    if (doUrlEncode) return AppendQuery(UrlEncode(key), UrlEncode(value), false);
    const std::string text = fmt::format("{}{}={}", _lastPart == EPart::QUERY ? '&' : '?', key, value);
    // A query needs a path before it, so after a bare host call AppendPath first, if only with an
    // empty path.
    return Append(EPart::QUERY, {EPart::PATH, EPart::QUERY}, text);
}

std::string UrlBuilder::UrlEncode(std::string_view str) {
    return engine::EscapeUrl(str);
}

UrlBuilder::EPart UrlBuilder::GetLastPart(std::string_view url) {
    if (url.find('?') != url.npos) return EPart::QUERY;
    const size_t slash = url.rfind('/');
    if (slash == url.npos) return url.find(':') == url.npos ? EPart::NULL_ : EPart::SCHEME;
    if (slash < 2) throw std::invalid_argument(fmt::format("Invalid slash placement: {}", slash));
    return url[slash - 1] == '/' ? EPart::AUTH : EPart::PATH;
}

UrlBuilder& UrlBuilder::Append(EPart part, std::initializer_list<EPart> allowedAfter, std::string_view text) {
    if (std::ranges::count(allowedAfter, _lastPart) == 0) {
        throw std::logic_error("Invalid call. _lastPart = " + engine::ToText(_lastPart));
    }
    _sb += text;
    _lastPart = part;
    return *this;
}

}  // namespace VeltoEngine
