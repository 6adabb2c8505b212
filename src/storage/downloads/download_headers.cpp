/*
 * Keeps HTTP headers as text files and works out from them when a copy was made and how long it
 * may be used. ToFileText and FromFileText form a pair, as the reader relies on the quotes that
 * the writer puts round names and values. Date and Lifetime look names up without regard to case,
 * while AddMissing compares them as spelled. No state is kept between calls.
 */
#include "storage/downloads/download_headers.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/text/number_text.h"
#include "engine/text/string_helpers.h"

namespace DownloadHeaders {
namespace {

using engine::DateTime;
using engine::HttpHeaders;

constexpr std::string_view NEW_LINE = "\r\n";
constexpr char QUOTE = '"';
constexpr int NOT_CACHEABLE_SECONDS = -1;

// The first match wins. The pointer leads into `headers`, so it holds only until that list
// changes.
const std::string* Find(const HttpHeaders& headers, std::string_view name) {
    for (const auto& header : headers) {
        if (engine::EqualsIgnoreCase(header.first, name)) return &header.second;
    }
    return nullptr;
}

/// The name lies between the first two quotes, and the value, which may hold quotes, between the third and the last.
std::optional<HttpHeaders::value_type> ReadLine(std::string_view line) {
    const std::vector<std::string> pieces = engine::Split(line, QUOTE);
    constexpr int NAME = 1, VALUE = 3;
    // A tab and then "k":"a"b", splits into six pieces, and pieces 3 and 4 joined again give a"b.
    // A brace alone yields too few.
    if (std::ssize(pieces) <= VALUE + 1 || pieces[NAME].empty()) return std::nullopt;
    return std::pair(pieces[NAME], engine::Join({pieces.begin() + VALUE, pieces.end() - 1}, {&QUOTE, 1}));
}

/// None for a directive that says nothing about the lifetime.
std::optional<int> SecondsOf(std::string_view directive) {
    const auto holds = [directive](std::string_view word) { return directive.find(word) != directive.npos; };
    if (holds(MAX_AGE_KEY)) {
        const std::vector<std::string> parts = engine::Split(directive, '=');
        if (parts.size() != 2) return std::nullopt;
        const int seconds = engine::Parse<int>(parts[1]).value_or(0);
        // Zero and unreadable numbers both become -1, so max-age=0 reads as not cacheable.
        return seconds == 0 ? NOT_CACHEABLE_SECONDS : seconds;
    }
    if (holds("no-cache") || holds("no-store")) return NOT_CACHEABLE_SECONDS;
    return std::nullopt;
}

}  // namespace

void AddMissing(HttpHeaders& headers, const HttpHeaders& more) {
    for (const auto& header : more) {
        // Headers just added are searched too, so of two equal names in `more` the first is kept.
        const auto known = std::ranges::find(headers, header.first, &HttpHeaders::value_type::first);
        if (known == headers.end()) headers.push_back(header);
    }
}

std::string ToFileText(const HttpHeaders& headers) {
    std::vector<std::string> lines{"{"};
    for (const auto& header : headers) {
        lines.push_back(
            fmt::format("\t\"{}\":\"{}\"{}", header.first, header.second, &header == &headers.back() ? "" : ","));
    }
    lines.emplace_back("}");
    return engine::Join(lines, NEW_LINE);
}

HttpHeaders FromFileText(std::string_view text) {
    HttpHeaders headers;
    for (const std::string& line : engine::SplitLines(text)) {
        if (auto header = ReadLine(line)) headers.push_back(std::move(*header));
    }
    return headers;
}

DateTime Date(const HttpHeaders& headers) {
    const std::string* text = Find(headers, DATE_KEY);
    if (!text) return DateTime::Now();
    if (const auto date = DateTime::ParseHttpDate(*text)) return *date;
    // The earliest date makes the copy look long expired.
    return DateTime::Parse(*text).value_or(DateTime::Earliest());
}

std::optional<engine::TimeSpan> Lifetime(const HttpHeaders& headers) {
    const std::string* policy = Find(headers, CACHE_CONTROL_KEY);
    if (!policy) return std::nullopt;
    int seconds = NOT_CACHEABLE_SECONDS;
    // The last directive that speaks decides: "public, max-age=60" goes from -1 to 60, and
    // "public" alone stays at -1.
    for (const std::string& directive : engine::Split(*policy, ',')) seconds = SecondsOf(directive).value_or(seconds);
    return engine::TimeSpan::FromSeconds(seconds);
}

}  // namespace DownloadHeaders
