#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

namespace test {

/// While one lasts, no file of this process may grow past `largestFile`, as on a full disk: saves fail.
class FullDisk {
public:
    explicit FullDisk(rlim_t largestFile = 0) {
        std::signal(SIGXFSZ, SIG_IGN);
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

/// Mounts where no other process sees it: in a mount namespace of this process's own. Only root may.
inline void MountPrivately(const char* source, const std::filesystem::path& target, const char* type,
                           unsigned long flags, const char* options = nullptr) {
    ASSERT_EQ(unshare(CLONE_NEWNS), 0) << std::strerror(errno);
    ASSERT_EQ(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0) << std::strerror(errno);
    ASSERT_EQ(mount(source, target.c_str(), type, flags, options), 0) << std::strerror(errno);
}

}  // namespace test
