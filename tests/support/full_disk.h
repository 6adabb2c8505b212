#pragma once

#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace test {

/// While one lasts, no file of this process may grow past `largestFile`, as on a full disk: saves fail. The engine
/// must turn the signal that a write past the limit raises into a failed write itself.
class FullDisk {
public:
    explicit FullDisk(rlim_t largestFile = 0) {
        getrlimit(RLIMIT_FSIZE, &_roomy);
        const rlimit full{largestFile, _roomy.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &_roomy); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit _roomy{};
};

/// Why this process may not mount a disk where only it sees it, or empty when it may. It is tried in a process of its
/// own, which changes nothing here: root in a container is often kept from mounting. A test that mounts skips with
/// this reason.
std::string PrivateMountDenial();

/// Mounts where no other process sees it: in a mount namespace of this process's own. Throws when it cannot, so that
/// nothing goes on to write where the disk of the test's own should have been.
void MountPrivately(const char* source, const std::filesystem::path& target, const char* type, unsigned long flags,
                    const char* options = nullptr);

/// Writes a file in `folder` until its disk is full, and gives the file. Throws before writing when the disk is larger
/// than `diskBytes`, and once that much is written, so that it only ever fills a small disk of the test's own.
std::filesystem::path FillDisk(const std::filesystem::path& folder, std::uintmax_t diskBytes);

}  // namespace test
