#pragma once

#include <sys/resource.h>

#include <csignal>

namespace test {

/// While one lasts, no file of this process may grow, as on a full disk: saves fail.
class FullDisk {
public:
    FullDisk() {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_roomy);
        const rlimit full{0, _roomy.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &_roomy); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit _roomy{};
};

}  // namespace test
