/*
 * Escapes and unescapes URL text through curl and builds form bodies from the escaped pairs. Text
 * that curl allocates is held by a CurlText until it has been copied into a std::string.
 */
#include "engine/net/url.h"

#include <memory>

#include <curl/curl.h>

#include "engine/text/string_helpers.h"

namespace engine {
namespace {

using CurlText = std::unique_ptr<char, decltype(&curl_free)>;

}  // namespace

std::string EscapeUrl(std::string_view text) {
    if (text.empty()) return "";  // curl would take a length of 0 as "measure it yourself".
    const CurlText escaped(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    if (!escaped) throw std::bad_alloc();
    return escaped.get();
}

std::string UnescapeUrl(std::string_view text) {
    // Done before decoding, so that an encoded plus survives: "a+b%2Bc" becomes "a b+c".
    const std::string spaced = ReplaceAll(text, "+", " ");
    int length = 0;
    const CurlText plain(curl_easy_unescape(nullptr, spaced.c_str(), static_cast<int>(spaced.size()), &length),
                         curl_free);
    if (!plain) throw std::bad_alloc();
    // The length is passed on because "%00" decodes to a zero byte, which would otherwise end the
    // text.
    return std::string(plain.get(), length);
}

std::string EncodeForm(const FormFields& fields) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : fields) pairs.push_back(EscapeUrl(name) + "=" + EscapeUrl(value));
    return Join(pairs, "&");
}

}  // namespace engine
