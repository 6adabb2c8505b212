#include "engine/system/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrorText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

/// A link on the way to `path` that leads nowhere.
std::optional<std::pair<fs::path, fs::path>> FindLinkToNowhere(const fs::path& path) {
    std::error_code error;
    for (fs::path step = path; step.has_relative_path(); step = step.parent_path()) {
        if (!fs::is_symlink(fs::symlink_status(step, error))) continue;
        if (fs::status(step, error).type() != fs::file_type::not_found) continue;
        return std::pair{step, fs::read_symlink(step, error)};
    }
    return std::nullopt;
}

/// The disk has room for data but no free entry for a new file: the system says that a file it could not make is not
/// there.
bool HasNoFreeEntries(const fs::path& folder) {
    struct statvfs disk {};
    return statvfs(folder.c_str(), &disk) == 0 && disk.f_files > 0 && disk.f_favail == 0;
}

std::string ReadLine(const fs::path& file) {
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return line;
}

/// Which process holds a lock on the entry, from the system's list of locks: the folder's own lock, or those that
/// SQLite takes on the store, which the list shows as POSIX locks. 0 when it cannot be told, as in a sandbox that hides
/// other processes, or for a lock that belongs to no one process.
pid_t LockHolder(const struct stat& held) {
    const std::string file = fmt::format("{:02x}:{:02x}:{}", major(held.st_dev), minor(held.st_dev), held.st_ino);
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's line has "->" after the number.
        std::istringstream fields(line);
        std::string number, kind, mode, access, device;
        pid_t pid = 0;
        fields >> number >> kind;
        if (kind != "FLOCK" && kind != "POSIX") continue;
        fields >> mode >> access >> pid >> device;
        if (device == file && pid > 0) return pid;
    }
    return 0;
}

/// Fills in who holds the lock: another copy of this game, or some other program.
void FindHolder(const struct stat& held, SaveFault& fault) {
    const pid_t holder = LockHolder(held);
    if (holder == 0) return;
    const fs::path process = fs::path("/proc") / std::to_string(holder);
    fault.holder = ReadLine(process / "comm");
    std::error_code unknown;
    const fs::path program = fs::read_symlink(process / "exe", unknown);
    const fs::path self = fs::read_symlink("/proc/self/exe", unknown);
    // Another user's program cannot be looked at: its name must do.
    fault.isHolderThisGame = program.empty() ? fault.holder == ReadLine("/proc/self/comm") : program == self;
    fault.holder += fmt::format(", process {}", holder);
}

/// Run as root, as by a sudo that keeps the player's HOME, the game would make its folders and files root's own,
/// private to root: in another user's home that user could no longer write where their programs keep their data, and
/// the game started as that user would be refused its own folder, or a journal of root's left by a crash. So it makes
/// nothing, and writes nothing, in a folder that is not root's. `status` is that of `there`, looked at through its
/// links, as what is made in it would be.
std::optional<SaveFault> OthersFolder(const fs::path& folder, const fs::path& there, const struct stat& status) {
    if (geteuid() != 0 || status.st_uid == geteuid()) return std::nullopt;
    const passwd* user = getpwuid(status.st_uid);
    std::error_code unknown;
    const fs::path where = fs::absolute(there, unknown);
    return SaveFault{
        .file = SavedFile::FOLDER,
        .cause = SaveCause::OTHERS_HOME,
        .folder = folder,
        .where = unknown ? there : where,
        .owner = user && user->pw_name && *user->pw_name ? user->pw_name : fmt::format("user {}", status.st_uid),
        .detail = fmt::format("owned by user {}", status.st_uid)};
}

/// The folders that the system passes through to reach `there`, innermost first: those of its path as it is named, and
/// those of the path that its links lead to, since either may lie in another user's home.
std::vector<fs::path> FoldersOnTheWay(const fs::path& there) {
    std::vector<fs::path> folders;
    std::error_code unknown;
    for (const fs::path& way : {fs::absolute(there, unknown), fs::canonical(there, unknown)}) {
        if (way.empty() || (!folders.empty() && way == folders.front())) continue;
        for (fs::path step = way;; step = step.parent_path()) {
            folders.push_back(step);
            if (step == step.parent_path()) break;
        }
    }
    return folders;
}

/// Throws DataFolderFault when `there`, the folder on the way that the game would make its folders in, or any folder
/// that it lies in, is another user's in a game run as root. A home stays its owner's with a folder of root's in it,
/// as a `sudo pip install --user` leaves ~/.local, or a `sudo -E` start of an older build left ~/.local/share: what
/// root made below it would still be root's alone in that user's home.
void RefuseOthersHome(const fs::path& folder, const fs::path& there) {
    if (geteuid() != 0) return;
    for (const fs::path& step : FoldersOnTheWay(there)) {
        struct stat status {};
        // One that cannot be looked at is left to the making, which then says why.
        if (stat(step.c_str(), &status) != 0) continue;
        if (auto fault = OthersFolder(folder, step, status)) throw DataFolderFault(*fault);
    }
}

/// Makes each missing folder on the way, each the player's own, as the folders for a user's data should be.
void MakePrivateFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    std::error_code error;
    for (fs::path step = folder; !step.empty() && !fs::exists(fs::symlink_status(step, error));
         step = step.parent_path()) {
        missing.push_back(step);
        if (step == step.parent_path()) break;
    }
    if (missing.empty()) return;
    // A relative folder's first step is in the folder the game was started from.
    const fs::path there = missing.back().parent_path();
    RefuseOthersHome(folder, there.empty() ? "." : there);
    for (auto step = missing.rbegin(); step != missing.rend(); ++step) {
        if (mkdir(step->c_str(), DataFolder::PRIVATE_MODE) == 0) continue;
        if (errno != EEXIST) {
            throw DataFolderFault(
                Diagnose(SavedFile::FOLDER, SaveAccess::WRITE, folder, *step, errno, ErrorText(errno)));
        }
        // Made by another since it was found missing: what is made in it must be made in a folder of root's too.
        RefuseOthersHome(folder, *step);
    }
}

/// How the folder was reached.
enum class FolderEntry {
    REAL,  ///< The folder itself stands at its path.
    LINK,  ///< A link stands at its path: its target may be a folder that others share, such as a temporary one, and
           ///< its mode is its owner's to keep.
};

/// The folder open for reading, or a descriptor below 0 with errno set.
struct OpenedFolder {
    int descriptor = -1;
    FolderEntry entry = FolderEntry::REAL;
};

/// Opens the folder, following its own entry only when that is a link.
OpenedFolder OpenFolder(const fs::path& folder) {
    constexpr int FLAGS = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    const int real = open(folder.c_str(), FLAGS | O_NOFOLLOW);
    const int error = errno;
    struct stat entry {};
    // The system refuses a link with "not a folder" when a folder is asked for, else with "too many links".
    if (real < 0 && (error == ENOTDIR || error == ELOOP) && lstat(folder.c_str(), &entry) == 0 &&
        S_ISLNK(entry.st_mode)) {
        return {open(folder.c_str(), FLAGS), FolderEntry::LINK};
    }
    errno = error;
    return {real, FolderEntry::REAL};
}

/// An older build made the folder open to every user, who could read the saves, or lock them and keep the game from
/// starting. Only its owner may change that, and only on the folder itself, never through a link.
void TightenIfOpen(int locked, const fs::path& folder, FolderEntry entry) {
    if (entry == FolderEntry::LINK) {
        std::error_code unknown;
        return LogMessage("[Preferences] {} is a link to {}; the folder there is used as it stands.", folder.string(),
                          fs::read_symlink(folder, unknown).string());
    }
    struct stat status {};
    if (fstat(locked, &status) != 0 || status.st_uid != geteuid() || (status.st_mode & 077) == 0) return;
    const mode_t mode = status.st_mode & DataFolder::PRIVATE_MODE;
    if (fchmod(locked, mode) != 0) {
        return LogWarning("[Preferences] Other users may read the saves in {}, which cannot be changed: {}",
                          folder.string(), ErrorText(errno));
    }
    LogMessage("[Preferences] {} was open to other users ({:o}); it is now the player's own ({:o}).", folder.string(),
               status.st_mode & 0777, mode);
}

/// Makes the folder when it is missing and returns it opened and locked. Throws DataFolderFault.
int LockFolder(const fs::path& folder) {
    MakePrivateFolders(folder);
    const auto [locked, entry] = OpenFolder(folder);
    if (locked < 0) {
        throw DataFolderFault(Diagnose(SavedFile::FOLDER, SaveAccess::READ, folder, folder, errno, ErrorText(errno)));
    }
    // The folder that is there already, or the one its link leads to, where every file would be written.
    if (struct stat status{}; fstat(locked, &status) == 0) {
        std::error_code unknown;
        const fs::path target = entry == FolderEntry::LINK ? fs::canonical(folder, unknown) : folder;
        if (auto fault = OthersFolder(folder, unknown ? folder : target, status)) {
            close(locked);
            throw DataFolderFault(*fault);
        }
    }
    if (flock(locked, LOCK_EX | LOCK_NB) != 0) {
        const SaveFault fault = Diagnose(SavedFile::FOLDER, SaveAccess::READ, folder, folder, errno, ErrorText(errno));
        close(locked);
        throw DataFolderFault(fault);
    }
    TightenIfOpen(locked, folder, entry);
    return locked;
}

}  // namespace

DataFolder::DataFolder(fs::path folder) : _folder(std::move(folder)), _locked(LockFolder(_folder)) {}

DataFolder::~DataFolder() {
    if (_locked >= 0) close(_locked);
}

std::optional<SaveFault> DataFolder::Hold() {
    struct stat held {};
    struct stat there {};
    if (fstat(_locked, &held) == 0 && stat(_folder.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
        held.st_ino == there.st_ino) {
        return std::nullopt;
    }
    try {
        const int locked = LockFolder(_folder);
        close(_locked);
        _locked = locked;
        return std::nullopt;
    } catch (const DataFolderFault& failed) {
        SaveFault fault = failed.fault;
        fault.isRead = false;
        return fault;
    }
}

void DataFolder::CheckWritable(const std::vector<std::pair<SavedFile, fs::path>>& files,
                               std::string_view journalSuffix) const {
    // The real user's rights, which are the player's: AT_EACCESS needs a newer call that some sandboxes refuse.
    if (faccessat(_locked, ".", W_OK | X_OK, 0) != 0) {
        throw DataFolderFault(
            Diagnose(SavedFile::FOLDER, SaveAccess::WRITE, _folder, _folder, errno, ErrorText(errno)));
    }
    for (const auto& [kind, file] : files) {
        for (const std::string& name : {file.filename().string(), file.filename().string() += journalSuffix}) {
            if (faccessat(_locked, name.c_str(), W_OK, 0) == 0) continue;
            const int error = errno;
            struct stat entry {};
            // Not there is as it should be, unless a link stands there that leads nowhere.
            if (error == ENOENT && fstatat(_locked, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) continue;
            const SavedFile which = name == file.filename() ? kind : SavedFile::JOURNAL;
            throw DataFolderFault(Diagnose(which, SaveAccess::WRITE, _folder, _folder / name, error, ErrorText(error)));
        }
    }
}

void CheckPathLength(const fs::path& folder, SavedFile file, const fs::path& path, std::string_view suffix,
                     std::size_t longest) {
    std::error_code unknown;
    // The store opens the path with its links followed, which may make it longer.
    fs::path opened = fs::weakly_canonical(fs::absolute(path, unknown), unknown);
    if (unknown) opened = path;
    const std::size_t length = opened.string().size() + suffix.size();
    if (length <= longest) return;
    SaveFault fault = Diagnose(
        file, SaveAccess::WRITE, folder, path, ENAMETOOLONG,
        fmt::format("{} characters with its journal's name, where the store opens at most {}", length, longest));
    throw DataFolderFault(fault);
}

SaveFault Diagnose(SavedFile file, SaveAccess access, const fs::path& folder, const fs::path& where, int error,
                   std::string detail) {
    const bool isRead = access == SaveAccess::READ;
    SaveFault fault{.file = file,
                    .cause = CauseOf(error),
                    .isRead = isRead,
                    .folder = folder,
                    .where = where,
                    .error = error,
                    .detail = std::move(detail)};
    if (struct stat held{}; fault.cause == SaveCause::LOCKED && stat(where.c_str(), &held) == 0) {
        FindHolder(held, fault);
    }
    if (fault.cause == SaveCause::GONE || fault.cause == SaveCause::NOT_A_FOLDER || error == EEXIST) {
        if (auto link = FindLinkToNowhere(where)) {
            fault.cause = SaveCause::GONE;
            fault.where = link->first;
            fault.linkTarget = link->second;
        } else if (fault.cause == SaveCause::GONE && !isRead && HasNoFreeEntries(where.parent_path())) {
            fault.cause = SaveCause::FULL;
            fault.detail = "no free file entries are left on its disk";
        }
    }
    return fault;
}

}  // namespace engine
