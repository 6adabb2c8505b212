/*
 * Takes a request from set-up through sending to its end. Send checks the headers and picks a
 * transfer by the scheme of the URL; IsDone polls that transfer and passes its response to Finish.
 * Refused requests and aborts go through Finish too, so each ending stores a response, drops the
 * transfer and sets _isDone. A response is thus picked up only when IsDone is called.
 */
#include "engine/net/web_request.h"

#include <algorithm>

#include "engine/net/transfer.h"
#include "engine/system/paths.h"
#include "engine/text/string_helpers.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view FILE_SCHEME = "file://";
constexpr std::string_view PACKAGE_SCHEME = "jar:file://";
constexpr std::string_view PACKAGE_ASSETS = "!/assets/";

/// With no length to go by, progress is half way after this many polls that found new bytes.
constexpr float ARRIVALS_TO_HALF_WAY = 1000;

bool IsValidHeader(const HttpHeaders::value_type& header) {
    const auto& [name, value] = header;
    // Blanks, control characters and non-ASCII bytes fail the range test. A colon would end the
    // name early, and a semicolon has a meaning of its own in curl's header lines.
    const auto isNameCharacter = [](char c) { return c > ' ' && c <= '~' && c != ':' && c != ';'; };
    // The sv suffix keeps the zero byte in the set; a plain literal would end before it.
    return !name.empty() && std::ranges::all_of(name, isNameCharacter) &&
           value.find_first_of("\r\n\0"sv) == std::string::npos;
}

/// Nullopt when the address names nothing inside the content folder.
std::optional<std::filesystem::path> PackagedFile(std::string_view url) {
    const size_t assets = url.find(PACKAGE_ASSETS);
    if (assets == std::string_view::npos) return std::nullopt;
    // Joining an absolute path would replace the content folder, so any root is stripped:
    // "!/assets//a/b" gives "a/b".
    const auto file = std::filesystem::path(url.substr(assets + PACKAGE_ASSETS.size())).relative_path();
    // Compares whole path elements, so "a..b" is allowed while "a/../b" is not.
    if (std::find(file.begin(), file.end(), "..") != file.end()) return std::nullopt;
    return paths::Content() / file;
}

/// Null when the address is not one that we serve.
std::unique_ptr<Transfer> StartTransfer(const WebQuery& query) {
    // Lower case serves only to compare schemes; paths are cut from the original, as their case
    // may matter.
    const std::string lowerUrl = ToLower(query.url);
    if (lowerUrl.starts_with("http://") || lowerUrl.starts_with("https://")) return StartHttpTransfer(query);
    if (lowerUrl.starts_with(FILE_SCHEME)) return StartFileTransfer(query.url.substr(FILE_SCHEME.size()));
    if (!lowerUrl.starts_with(PACKAGE_SCHEME)) return nullptr;
    const auto file = PackagedFile(query.url);
    return file ? StartFileTransfer(*file) : nullptr;
}

}  // namespace

// The move operations and the destructor are defined here because the header only declares
// Transfer, and unique_ptr needs the full type to delete it.
WebRequest::WebRequest(std::string url) : _query{.url = std::move(url)} {}
WebRequest::WebRequest(WebRequest&&) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&&) noexcept = default;
WebRequest::~WebRequest() = default;

WebRequest WebRequest::Get(std::string url) {
    return WebRequest(std::move(url));
}

WebRequest WebRequest::Post(std::string url, std::string body, const std::string& contentType) {
    WebRequest request(std::move(url));
    request._query.postBody = std::move(body);
    request.SetHeader("Content-Type", contentType.empty() ? "application/x-www-form-urlencoded" : contentType);
    return request;
}

WebRequest WebRequest::PostForm(std::string url, const FormFields& fields) {
    return Post(std::move(url), EncodeForm(fields), "");
}

void WebRequest::SetHeader(const std::string& name, const std::string& value) {
    std::erase_if(_query.headers, [&](const auto& header) { return EqualsIgnoreCase(header.first, name); });
    _query.headers.emplace_back(name, value);
}

void WebRequest::Send() {
    // An abort before sending also sets _isDone, so such a request is never sent.
    if (_transfer || _isDone) return;
    if (!std::ranges::all_of(_query.headers, IsValidHeader)) return Finish({.error = "Invalid request header"});
    _transfer = StartTransfer(_query);
    if (!_transfer) Finish({.error = "Unsupported URL: " + _query.url});
}

void WebRequest::Abort() {
    if (!_isDone) Finish({.error = "Request aborted"});
}

bool WebRequest::IsDone() {
    if (!_transfer) return _isDone;
    if (auto response = _transfer->Poll()) Finish(std::move(*response));
    return _isDone;
}

float WebRequest::Progress() {
    // Without new bytes the last value stands, so the estimate below grows with arrivals and not
    // with the number of calls.
    if (!_transfer || _transfer->ReceivedBytes() == _bytesSeen) return _progress;
    _bytesSeen = _transfer->ReceivedBytes();
    const auto arrivals = static_cast<float>(++_arrivalsSeen);
    const auto expected = static_cast<float>(_transfer->ExpectedBytes());
    // 250 of 1000 bytes give 0.25. With no length, 1000 arrivals give 1000 / 2000 = 0.5 and 3000
    // give 0.75, so the estimate approaches 1 while Finish sets it.
    _progress = expected > 0 ? std::min(static_cast<float>(_bytesSeen) / expected, 1.0f)
                             : arrivals / (arrivals + ARRIVALS_TO_HALF_WAY);
    return _progress;
}

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
    for (const auto& header : _response.headers) {
        if (EqualsIgnoreCase(header.first, name)) return header.second;
    }
    return std::nullopt;
}

void WebRequest::Finish(WebResponse response) {
    _response = std::move(response);
    // For HTTP this joins the worker thread, which an abort has to wait for.
    _transfer.reset();
    _isDone = true;
    // HasError looks at the response stored above. After a failure progress stays where it was.
    if (!HasError()) _progress = 1;
}

}  // namespace engine
