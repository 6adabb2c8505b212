#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <boost/describe.hpp>

namespace VeltoEngine {

/// Assembles a URL in the order scheme, authority, path, query. A call out of that order throws std::logic_error
/// and changes nothing.
class UrlBuilder {
public:
    enum class EPart { NULL_, SCHEME, AUTH, PATH, QUERY };
    BOOST_DESCRIBE_NESTED_ENUM(EPart, NULL_, SCHEME, AUTH, PATH, QUERY)

    static constexpr const char* LOG_TAG = "[UrlBuilder] ";

    UrlBuilder() = default;
    explicit UrlBuilder(std::string_view url) { SetUrl(url); }

    /// Continues from the part that `url` ends with.
    UrlBuilder& SetUrl(std::string_view url);
    UrlBuilder& Reset() { return SetUrl(""); }
    UrlBuilder& AppendScheme(std::string_view scheme);
    /// An empty user and a negative port are left out.
    UrlBuilder& AppendAuthority(std::string_view host, std::string_view user = "", int port = -1);
    /// An empty path adds only the slash.
    UrlBuilder& AppendPath(std::string_view path);
    UrlBuilder& AppendQuery(std::string_view key, std::string_view value, bool doUrlEncode);
    const std::string& ToString() const { return _sb; }

    static std::string UrlEncode(std::string_view str);
    /// Throws std::invalid_argument when the last slash is among the first two characters.
    static EPart GetLastPart(std::string_view url);

private:
    UrlBuilder& Append(EPart part, std::initializer_list<EPart> allowedAfter, std::string_view text);

    std::string _sb;
    EPart _lastPart = EPart::NULL_;
};

}  // namespace VeltoEngine
