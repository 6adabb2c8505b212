/*
 * Tells how much memory this process holds now and held at its peak, as Linux counts it.
 */
#include "support/memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace test {

long ResidentBytes() {
    long pages = 0;
    // The second read overwrites the total size with the resident pages.
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux counts this in kilobytes.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

}  // namespace test
