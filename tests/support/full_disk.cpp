/*
 * Mounts a small disk that only the test sees, and fills it up. The mount steps are shared: one
 * caller tries them in a forked child, to learn whether they are allowed without changing this
 * process, and the other does them here and throws on failure. The child sends its reason back
 * through a pipe. Filling checks the size of the disk first, so that a mount that did not happen
 * cannot lead to filling the machine's own disk.
 */
#include "support/full_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "support/test_engine.h"

namespace test {
namespace {

/// Null once every step has gone through, else what failed and why.
const char* TryToMountPrivately(const char* source, const std::filesystem::path& target, const char* type,
                                unsigned long flags, const char* options) {
    // Each step returns as soon as it fails, so that `errno` still belongs to that step when the
    // caller reads it.
    if (unshare(CLONE_NEWNS) != 0) return "a mount namespace of its own cannot be made";
    // Or the mount would reach the namespace that it was copied from.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "the mounts cannot be made private";
    if (mount(source, target.c_str(), type, flags, options) != 0) return "a disk cannot be mounted";
    return nullptr;
}

}  // namespace

std::string PrivateMountDenial() {
    DataFolder();  // Made here, so that this process removes it.
    int said[2];
    if (pipe(said) != 0) return fmt::format("no pipe to ask a process through ({})", std::strerror(errno));
    const pid_t child = fork();
    if (child < 0) return fmt::format("no process to try in ({})", std::strerror(errno));
    if (child == 0) {
        close(said[0]);
        const char* failed = TryToMountPrivately("none", DataFolder(), "tmpfs", 0, "size=64k");
        const std::string reason = failed ? fmt::format("{} ({})", failed, std::strerror(errno)) : "";
        // `_exit` runs no destructors or exit handlers, so the child does not clean up what
        // belongs to its parent. With success the reason is empty, the write gives 0 and so does
        // the exit status.
        _exit(write(said[1], reason.data(), reason.size()) < 0);
    }
    // While this process held the writing end open, the reads below would never come to the end of
    // the pipe.
    close(said[1]);
    std::string reason;
    char buffer[256];
    for (ssize_t count; (count = read(said[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, count);
    close(said[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that was killed, or could not write, leaves no text. Without this it would pass for
    // one that was allowed to mount.
    if (reason.empty() && status != 0) reason = "the process that tried did not say why";
    return reason.empty() ? "" : "this process may not mount a disk of its own: " + reason;
}

void MountPrivately(const char* source, const std::filesystem::path& target, const char* type, unsigned long flags,
                    const char* options) {
    if (const char* failed = TryToMountPrivately(source, target, type, flags, options)) {
        throw std::runtime_error(fmt::format("{} on {} ({})", failed, target.string(), std::strerror(errno)));
    }
}

std::filesystem::path FillDisk(const std::filesystem::path& folder, std::uintmax_t diskBytes) {
    struct statvfs disk {};
    if (statvfs(folder.c_str(), &disk) != 0) throw std::runtime_error("Cannot look at the disk of " + folder.string());
    // Blocks are counted in units of `f_frsize`: 16 blocks of 4096 bytes make 65536, the size of a
    // 64k tmpfs.
    const std::uintmax_t size = std::uintmax_t(disk.f_blocks) * disk.f_frsize;
    if (size > diskBytes) {
        throw std::runtime_error(
            fmt::format("{} is on a disk of {} bytes, not on the test's own of {}: it is not filled", folder.string(),
                        size, diskBytes));
    }
    const std::filesystem::path filler = folder / "filler";
    const int file = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) throw std::runtime_error("Cannot make " + filler.string());
    const std::string block(4096, 'f');
    std::uintmax_t written = 0;
    // A full disk makes write give -1, which ends the loop. A short write adds only what it really
    // wrote.
    for (ssize_t count; written < diskBytes && (count = write(file, block.data(), block.size())) > 0;) written += count;
    close(file);
    // Getting this far means that the disk never refused a write, so the file is removed before
    // the error is thrown.
    if (written >= diskBytes) {
        std::filesystem::remove(filler);
        throw std::runtime_error("The disk of " + folder.string() + " did not fill up");
    }
    return filler;
}

}  // namespace test
