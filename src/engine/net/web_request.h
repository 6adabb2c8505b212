#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/url.h"

namespace engine {

class Transfer;

/// Header names and values in order, spelled as they were given.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// What a WebRequest asks for.
struct WebQuery {
    std::string url;
    std::optional<std::string> postBody;  ///< Makes the request a POST.
    HttpHeaders headers;
    float timeoutSeconds = 0;
};

/// How a WebRequest ended.
struct WebResponse {
    int code = 0;
    HttpHeaders headers;
    std::string body;
    std::string error;
};

/// One request, sent once and then polled; no call waits for the network. Dropping it aborts it.
///
/// The address is http(s)://, file:// with a literal path, or jar:file://<package>!/assets/<path>, which reads
/// <path> in the content folder. TLS peers are verified and redirects lead only to http(s).
class WebRequest {
public:
    static WebRequest Get(std::string url);
    /// An empty content type stands for that of a form.
    static WebRequest Post(std::string url, std::string body, const std::string& contentType);
    static WebRequest PostForm(std::string url, const FormFields& fields);

    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    ~WebRequest();

    /// Replaces a header of the same name. A malformed name, or a line break in the value, fails the request unsent.
    void SetHeader(const std::string& name, const std::string& value);
    /// Limits the whole request in real time. Without a limit it fails only after a long silence.
    void SetTimeout(float seconds) { _query.timeoutSeconds = seconds; }

    /// A second call does nothing.
    void Send();
    /// Ends an unfinished request with an error.
    void Abort();

    const std::string& Url() const { return _query.url; }

    /// Polls. The results below stay empty until this has answered true.
    bool IsDone();
    /// From 0 to 1. When the length is unknown it creeps up whenever more has arrived.
    float Progress();

    /// Set by a failed transfer and by a status of 400 or above.
    bool HasError() const { return !_response.error.empty(); }
    const std::string& Error() const { return _response.error; }
    /// 0 when no answer came; 200 for a file that was read.
    int ResponseCode() const { return _response.code; }
    const std::string& Body() const { return _response.body; }
    /// Those of the last answer, after any redirects.
    const HttpHeaders& ResponseHeaders() const { return _response.headers; }
    /// The first header of that name, whatever its case.
    std::optional<std::string> ResponseHeader(std::string_view name) const;

private:
    explicit WebRequest(std::string url);
    void Finish(WebResponse response);

    WebQuery _query;
    WebResponse _response;
    std::unique_ptr<Transfer> _transfer;
    bool _isDone = false;
    float _progress = 0;
    int64_t _bytesSeen = 0;
    int _arrivalsSeen = 0;
};

}  // namespace engine
