/*
 * Defines four file calls of the C library in the test program itself, so that the program's own
 * calls arrive here first. Three of them ask a fault function and either fail with its number in
 * `errno` or pass the call on; `mkdir` passes the call on first and then reports its success. The
 * functions are kept in statics shared by the whole process, so a second guard of the same kind
 * replaces what the first one set, and the end of either clears it.
 */
#include "support/disk_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace test {
namespace {

DiskFaults::RenameFault s_rename;
DiskFaults::SyncFault s_sync;
DiskFaults::RenameFault s_plainRename;
FolderMaking::Made s_made;

template <class Call>
Call SystemCall(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

DiskFaults::DiskFaults(RenameFault rename, SyncFault sync, RenameFault plainRename) {
    s_rename = std::move(rename);
    s_sync = std::move(sync);
    s_plainRename = std::move(plainRename);
}

DiskFaults::~DiskFaults() {
    s_rename = {};
    s_sync = {};
    s_plainRename = {};
}

FolderMaking::FolderMaking(Made made) {
    s_made = std::move(made);
}

FolderMaking::~FolderMaking() {
    s_made = {};
}

DiskFaults::SyncFault FolderSyncFails(int error) {
    return [error](int descriptor) {
        struct stat facts {};
        // A descriptor that fstat cannot look up gives 0 too, which leaves it to the real fsync to
        // report the error.
        return fstat(descriptor, &facts) == 0 && S_ISDIR(facts.st_mode) ? error : 0;
    };
}

}  // namespace test

// Stand in for the system's own, which they call unless a fault is set.
extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) noexcept {
    // An empty function tests as false, so without a fault the error is 0 and the system gets the
    // call.
    if (const int error = test::s_rename ? test::s_rename(from, to) : 0) {
        errno = error;
        return -1;
    }
    using Call = int (*)(int, const char*, int, const char*, unsigned);
    static const Call system = test::SystemCall<Call>("renameat2");
    return system(fromFolder, from, toFolder, to, flags);
}

extern "C" int fsync(int descriptor) {
    if (const int error = test::s_sync ? test::s_sync(descriptor) : 0) {
        errno = error;
        return -1;
    }
    using Call = int (*)(int);
    static const Call system = test::SystemCall<Call>("fsync");
    return system(descriptor);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    if (const int error = test::s_plainRename ? test::s_plainRename(from, to) : 0) {
        errno = error;
        return -1;
    }
    using Call = int (*)(const char*, const char*);
    static const Call system = test::SystemCall<Call>("rename");
    return system(from, to);
}

extern "C" int mkdir(const char* path, mode_t mode) {
    using Call = int (*)(const char*, mode_t);
    static const Call system = test::SystemCall<Call>("mkdir");
    const int made = system(path, mode);
    // A folder that already exists makes the call fail, so only the call that really made it is
    // reported.
    if (made == 0 && test::s_made) test::s_made(path);
    return made;
}
