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

/// The account's name, or its number when it has none.
std::string UserName(uid_t id) {
    const passwd* user = getpwuid(id);
    return user && user->pw_name && *user->pw_name ? user->pw_name : fmt::format("user {}", id);
}

/// A folder in which a game run as root may not make its own: `there`, whose folders would be `owner`'s.
SaveFault RootsFault(SaveCause cause, const fs::path& folder, const fs::path& there, uid_t owner, std::string detail) {
    std::error_code unknown;
    const fs::path where = fs::absolute(there, unknown);
    return SaveFault{.file = SavedFile::FOLDER,
                     .cause = cause,
                     .folder = folder,
                     .where = unknown ? there : where,
                     .owner = UserName(owner),
                     .detail = std::move(detail)};
}

/// Run as root, as by a sudo that keeps the player's HOME, the game would make its folders and files root's own,
/// private to root: in another user's home that user could no longer write where their programs keep their data, and
/// the game started as that user would be refused its own folder, or a journal of root's left by a crash. So it makes
/// nothing, and writes nothing, in a folder that is not root's. `status` is that of `there`, looked at through its
/// links, as what is made in it would be.
std::optional<SaveFault> OthersFolder(const fs::path& folder, const fs::path& there, const struct stat& status) {
    if (geteuid() != 0 || status.st_uid == geteuid()) return std::nullopt;
    return RootsFault(SaveCause::OTHERS_HOME, folder, there, status.st_uid,
                      fmt::format("owned by user {}", status.st_uid));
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

/// A folder that this start made, as the system knows it, so that one put in its place is never taken for it.
struct MadeFolder {
    fs::path path;
    int lookError = 0;  ///< Why it could not be looked at once made; 0 when it could.
    struct stat status {};
};

/// What a start made on the way to its folder.
struct Making {
    std::vector<MadeFolder> folders;  ///< Those on the way, outermost first.
    /// The folder made to see whose new folders are, when it could not be taken back.
    std::optional<LeftFolder> check;
};

/// Makes a folder private to the player. None when the system refuses, with errno set.
std::optional<MadeFolder> MakeFolder(const fs::path& path) {
    if (mkdir(path.c_str(), DataFolder::PRIVATE_MODE) != 0) return std::nullopt;
    MadeFolder made{.path = path};
    if (lstat(path.c_str(), &made.status) != 0) made.lookError = errno;
    return made;
}

/// Takes back a folder that this start made, innermost first, but only while it is still the one made and empty:
/// what another process put there, or in it, is not the game's to remove. None when nothing stays.
std::optional<LeftFolder> TakeBack(const std::vector<MadeFolder>& made) {
    for (auto one = made.rbegin(); one != made.rend(); ++one) {
        struct stat now {};
        if (lstat(one->path.c_str(), &now) != 0) {
            if (errno == ENOENT) continue;
            return LeftFolder{one->path, errno};
        }
        if (one->lookError) return LeftFolder{one->path, one->lookError};
        if (now.st_dev != one->status.st_dev || now.st_ino != one->status.st_ino) return LeftFolder{one->path, EEXIST};
        // Another process may yet put an entry in it, or its own folder in its place, between the look and the
        // removal; the system removes a folder only while it is empty, so nothing that it holds is lost.
        if (rmdir(one->path.c_str()) != 0 && errno != ENOENT) {
            return LeftFolder{one->path, errno == EEXIST ? ENOTEMPTY : errno};
        }
    }
    return std::nullopt;
}

/// Some disks give what root makes to another user: a network disk that squashes root into nobody, or one mounted
/// for one user. The game's folders made there would not be root's, and every later start as root would refuse them
/// as another user's. So before it makes the first of them, in `there`, a game run as root makes a folder of its own
/// beside it, looks whose it is and takes it back. A kill meanwhile leaves only that empty folder, which is on no
/// one's way.
void RefuseGivenAway(const fs::path& folder, const fs::path& there, const fs::path& first, Making& making) {
    if (geteuid() != 0) return;
    constexpr int MOST_TRIES = 100;
    std::optional<MadeFolder> check;
    for (int tried = 0; !check; ++tried) {
        // Named for the folder and the process, so that a kill's leftover tells whose it was.
        const std::string name = fmt::format(".{}.owner-check-{}", folder.filename().string().substr(0, 64), getpid());
        check = MakeFolder(there / (tried ? fmt::format("{}-{}", name, tried) : name));
        // What keeps a folder from being made beside the first would keep the first from being made.
        if (!check && (errno != EEXIST || tried == MOST_TRIES)) {
            throw DataFolderFault(
                Diagnose(SavedFile::FOLDER, SaveAccess::WRITE, folder, first, errno, ErrorText(errno)));
        }
    }
    const std::optional<LeftFolder> left = TakeBack({*check});
    if (check->lookError) {
        SaveFault fault = Diagnose(SavedFile::FOLDER, SaveAccess::WRITE, folder, check->path, check->lookError,
                                   ErrorText(check->lookError));
        fault.left = left;
        throw DataFolderFault(fault);
    }
    const uid_t owner = check->status.st_uid;
    if (owner != geteuid()) {
        SaveFault fault = RootsFault(SaveCause::GIVEN_AWAY, folder, there, owner,
                                     fmt::format("a folder made there is user {}'s", owner));
        fault.left = left;
        throw DataFolderFault(fault);
    }
    if (left) {
        LogWarning("[Preferences] {}, made to see whose new folders are, stays: {}", left->folder.string(),
                   ErrorText(left->error));
        making.check = left;
    }
}

/// Makes each missing folder on the way, each the player's own, as the folders for a user's data should be, and tells
/// `making` of each.
void MakePrivateFolders(const fs::path& folder, Making& making) {
    std::vector<fs::path> missing;
    std::error_code error;
    for (fs::path step = folder; !step.empty() && !fs::exists(fs::symlink_status(step, error));
         step = step.parent_path()) {
        missing.push_back(step);
        if (step == step.parent_path()) break;
    }
    if (missing.empty()) return;
    // A relative folder's first step is in the folder the game was started from.
    const fs::path there = missing.back().parent_path().empty() ? "." : missing.back().parent_path();
    RefuseOthersHome(folder, there);
    RefuseGivenAway(folder, there, missing.back(), making);
    for (auto step = missing.rbegin(); step != missing.rend(); ++step) {
        if (auto one = MakeFolder(*step)) {
            making.folders.push_back(std::move(*one));
            continue;
        }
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

/// Returns the folder, which is there, opened and locked. Throws DataFolderFault.
int LockMadeFolder(const fs::path& folder) {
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

/// Makes the folder when it is missing and returns it opened and locked. Throws DataFolderFault, having taken back
/// what it made: a start that stops changes nothing, and a save in play makes the folder anew at its next try.
int LockFolder(const fs::path& folder) {
    Making making;
    try {
        MakePrivateFolders(folder, making);
        return LockMadeFolder(folder);
    } catch (const DataFolderFault& stopped) {
        if (making.folders.empty() && !making.check) throw;
        SaveFault fault = stopped.fault;
        fault.left = TakeBack(making.folders);
        if (!fault.left) fault.left = making.check;
        throw DataFolderFault(fault);
    }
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
