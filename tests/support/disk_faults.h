#pragma once

#include <functional>
#include <string_view>

namespace test {

/// While one lasts, the disk answers the engine's renames and syncs as a faulty one would: this process's calls to
/// `renameat2`, `fsync` and the plain `rename`, which replaces what holds the name, ask these first. Each gives the
/// error number to fail the call with, or 0 to let the system answer. The system's own calls inside its library are
/// not seen.
class DiskFaults {
public:
    using RenameFault = std::function<int(std::string_view from, std::string_view to)>;
    using SyncFault = std::function<int(int descriptor)>;

    explicit DiskFaults(RenameFault rename, SyncFault sync = {}, RenameFault plainRename = {});
    ~DiskFaults();
    DiskFaults(const DiskFaults&) = delete;
    DiskFaults& operator=(const DiskFaults&) = delete;
};

/// While one lasts, each folder that this process's calls to `mkdir` make is told to `made` before the call returns,
/// which may act there as another process would between two of the engine's steps, or end the process.
class FolderMaking {
public:
    using Made = std::function<void(std::string_view folder)>;

    explicit FolderMaking(Made made);
    ~FolderMaking();
    FolderMaking(const FolderMaking&) = delete;
    FolderMaking& operator=(const FolderMaking&) = delete;
};

/// A sync of a folder fails with `error`, as on a disk that cannot sync one; files sync as ever.
DiskFaults::SyncFault FolderSyncFails(int error);

}  // namespace test
