#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/net/web_request.h"

namespace engine {

/// The moving of bytes behind a WebRequest. Destroying it aborts it.
class Transfer {
public:
    virtual ~Transfer() = default;

    /// The response, once the transfer has ended. Not to be called again after that.
    virtual std::optional<WebResponse> Poll() = 0;
    virtual int64_t ReceivedBytes() const = 0;
    /// 0 while unknown.
    virtual int64_t ExpectedBytes() const = 0;
};

std::unique_ptr<Transfer> StartHttpTransfer(WebQuery query);
std::unique_ptr<Transfer> StartFileTransfer(const std::filesystem::path& file);

}  // namespace engine
