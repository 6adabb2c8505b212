/*
 * Fetches one HTTP answer with curl on a worker thread. The constructor sets the options and then
 * starts the thread, where Run drives the transfer, OnBody gathers the body and ReadOutcome adds
 * status, headers and error text. Meanwhile the owner reads atomic counters, and once _hasEnded is
 * true Poll moves the response out. Destruction raises _isAborted, wakes the thread and joins it.
 */
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/net/transfer.h"
#include "engine/text/string_helpers.h"

namespace engine {
namespace {

constexpr long MAX_REDIRECTS = 32;
constexpr long MAX_SILENCE_SECONDS = 30;
constexpr float MAX_TIMEOUT_SECONDS = 24 * 60 * 60;
constexpr int POLL_MILLISECONDS = 1000;
constexpr int FIRST_ERROR_STATUS = 400;

CURLM* NewMultiHandle() {
    // A static local is initialised once even when threads race here. _multi is declared before
    // _easy, so this also runs ahead of curl_easy_init.
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
}

/// Runs curl on a thread of its own: even its non-blocking calls can take longer than a frame, loading certificates.
/// `_response` belongs to that thread until `_hasEnded` is set.
class HttpTransfer final : public Transfer {
public:
    explicit HttpTransfer(WebQuery query) : _query(std::move(query)) {
        SetConnectionOptions();
        SetRequestOptions();
        _thread = std::thread(&HttpTransfer::Run, this);
    }

    ~HttpTransfer() override {
        // The flag goes up before the wake-up; the other way round the thread could wake, see no
        // abort and sleep again. The join must end before the handles are destroyed, since Run
        // uses them.
        _isAborted = true;
        curl_multi_wakeup(_multi.get());
        _thread.join();
    }

    std::optional<WebResponse> Poll() override {
        if (!_hasEnded) return std::nullopt;
        return std::move(_response);
    }

    int64_t ReceivedBytes() const override { return _receivedBytes; }
    int64_t ExpectedBytes() const override { return _expectedBytes; }

private:
    template <class T>
    void Set(CURLoption option, T value) {
        // The call is variadic and converts nothing, so numbers must arrive as long or curl_off_t.
        curl_easy_setopt(_easy.get(), option, value);
    }

    void SetConnectionOptions() {
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        Set(CURLOPT_SSL_VERIFYPEER, 1L);
        Set(CURLOPT_SSL_VERIFYHOST, 2L);
        Set(CURLOPT_CONNECTTIMEOUT, MAX_SILENCE_SECONDS);
        // Less than 1 byte a second for 30 seconds ends the transfer; a slow but steady one goes
        // on.
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, MAX_SILENCE_SECONDS);
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_QUICK_EXIT, 1L);  // Or an abort would wait for a name look-up to end.
        if (_query.timeoutSeconds > 0) {
            const float seconds = std::min(_query.timeoutSeconds, MAX_TIMEOUT_SECONDS);
            // Rounded up because curl takes 0 as no limit: 0.0004 s becomes 1 ms.
            Set(CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(seconds * 1000)));
        }
    }

    void SetRequestOptions() {
        Set(CURLOPT_URL, _query.url.c_str());
        Set(CURLOPT_ERRORBUFFER, _errorText);
        Set(CURLOPT_WRITEFUNCTION, &OnBody);
        Set(CURLOPT_WRITEDATA, this);
        if (_query.postBody) {
            // curl keeps the pointer, not a copy, so _query must stay unchanged while the transfer
            // runs. The explicit size lets a body hold zero bytes.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_query.postBody->size()));
            Set(CURLOPT_POSTFIELDS, _query.postBody->data());
        }
        for (const auto& [name, value] : _query.headers) {
            // "Name;" is curl's way to send a header with no value.
            std::string line = name + (value.empty() ? ";" : ": ");
            line += value;
            // Released first, because append returns the same head for a list that has one, and
            // reset would then free it.
            _headerLines.reset(curl_slist_append(_headerLines.release(), line.c_str()));
        }
        Set(CURLOPT_HTTPHEADER, _headerLines.get());
    }

    static size_t OnBody(char* data, size_t, size_t count, void* context) {
        auto& self = *static_cast<HttpTransfer*>(context);
        self._response.body.append(data, count);
        curl_off_t length = 0;
        curl_easy_getinfo(self._easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // An unknown length comes as -1 and is kept as 0. It is stored before the received count,
        // so a reader who sees new bytes finds the length already set.
        self._expectedBytes = std::max<curl_off_t>(length, 0);
        self._receivedBytes = std::ssize(self._response.body);
        return count;
    }

    void Run() {
        curl_multi_add_handle(_multi.get(), _easy.get());
        int running = 0;
        while (!_isAborted && curl_multi_perform(_multi.get(), &running) == CURLM_OK && running > 0) {
            curl_multi_poll(_multi.get(), nullptr, 0, POLL_MILLISECONDS, nullptr);
        }
        int queued = 0;
        const CURLMsg* message = curl_multi_info_read(_multi.get(), &queued);
        // No message means that the loop stopped early, which must not pass for success. The
        // result is read before the handle is removed, as removal invalidates the message.
        ReadOutcome(message ? message->data.result : CURLE_ABORTED_BY_CALLBACK);
        curl_multi_remove_handle(_multi.get(), _easy.get());
        // Comes last, as it hands _response over to the polling thread.
        _hasEnded = true;
    }

    void ReadOutcome(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(_easy.get(), CURLINFO_RESPONSE_CODE, &status);
        _response.code = static_cast<int>(status);

        constexpr int LAST_REQUEST = -1;
        curl_header* header = nullptr;
        while ((header = curl_easy_nextheader(_easy.get(), CURLH_HEADER, LAST_REQUEST, header))) {
            _response.headers.emplace_back(header->name, Trim(header->value));
        }

        if (result != CURLE_OK) {
            // A transfer cut off midway can end with code 200, part of a body and an error.
            _response.error = _errorText[0] ? _errorText : curl_easy_strerror(result);
        } else if (status >= FIRST_ERROR_STATUS) {
            _response.error = fmt::format("HTTP status {}", status);
        }
    }

    WebQuery _query;
    WebResponse _response;
    char _errorText[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> _headerLines{nullptr, curl_slist_free_all};
    // Members die in reverse order, so _easy goes before the multi handle, header list and error
    // buffer it refers to.
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> _multi{NewMultiHandle(), curl_multi_cleanup};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _easy{curl_easy_init(), curl_easy_cleanup};
    std::atomic<int64_t> _receivedBytes = 0;
    std::atomic<int64_t> _expectedBytes = 0;
    std::atomic<bool> _isAborted = false;
    std::atomic<bool> _hasEnded = false;
    std::thread _thread;
};

}  // namespace

std::unique_ptr<Transfer> StartHttpTransfer(WebQuery query) {
    return std::make_unique<HttpTransfer>(std::move(query));
}

}  // namespace engine
