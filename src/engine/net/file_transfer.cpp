/*
 * Serves a local file through the `Transfer` interface, reading at most 1 MiB at each poll. The
 * constructor takes the size and opens the stream, and failures there show up as an error response
 * from the first poll.
 */
#include <fstream>

#include "engine/net/transfer.h"

namespace engine {
namespace {

constexpr int64_t BYTES_PER_POLL = 1 << 20;
constexpr int STATUS_OK = 200;

/// Reads a slice at each poll, so a local file ends in the same frame on every run.
class FileTransfer final : public Transfer {
public:
    explicit FileTransfer(const std::filesystem::path& path) : _path(path) {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);  // Also refuses folders, pipes and devices.
        // The stream stays closed, which `Poll` reports as an unreadable file.
        if (error) return;
        _size = static_cast<int64_t>(size);
        _stream.open(path, std::ios::binary);
    }

    std::optional<WebResponse> Poll() override {
        const int64_t offset = ReceivedBytes();
        // A file of 2.5 MiB takes three polls: 1, 1 and 0.5 MiB. An empty one reads 0 bytes and
        // succeeds at the first.
        const int64_t count = std::min(_size - offset, BYTES_PER_POLL);
        _body.resize(offset + count);
        // A file that has shrunk since its size was taken gives a short read, which also ends in
        // the error.
        if (!_stream.is_open() || !_stream.read(_body.data() + offset, count)) {
            return WebResponse{.error = "Cannot read " + _path.string()};
        }
        if (ReceivedBytes() < _size) return std::nullopt;
        return WebResponse{.code = STATUS_OK, .body = std::move(_body)};
    }

    int64_t ReceivedBytes() const override { return std::ssize(_body); }
    int64_t ExpectedBytes() const override { return _size; }

private:
    std::filesystem::path _path;
    std::ifstream _stream;
    int64_t _size = 0;
    std::string _body;
};

}  // namespace

std::unique_ptr<Transfer> StartFileTransfer(const std::filesystem::path& file) {
    return std::make_unique<FileTransfer>(file);
}

}  // namespace engine
