#pragma once

#include "engine/net/web_request.h"
#include "engine/system/date_time.h"

/// The headers of a download: the file that keeps them beside a cached copy, and what they say about its age.
namespace DownloadHeaders {

inline constexpr std::string_view DATE_KEY = "DATE";
inline constexpr std::string_view CACHE_CONTROL_KEY = "CACHE-CONTROL";
inline constexpr std::string_view MAX_AGE_KEY = "max-age";

/// Appends those of `more` whose names, as spelled, are not there yet.
void AddMissing(engine::HttpHeaders& headers, const engine::HttpHeaders& more);

/// One "name":"value" line for each header, between braces. Nothing is escaped.
std::string ToFileText(const engine::HttpHeaders& headers);
/// Skips the lines that hold no header.
engine::HttpHeaders FromFileText(std::string_view text);

/// In local time. Now when there is no date, and the earliest date when it is unreadable.
engine::DateTime Date(const engine::HttpHeaders& headers);
/// How long a copy stays fresh; negative when it must not be reused, and none without a cache policy.
std::optional<engine::TimeSpan> Lifetime(const engine::HttpHeaders& headers);

}  // namespace DownloadHeaders
