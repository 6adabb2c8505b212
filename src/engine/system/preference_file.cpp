#include "engine/system/preference_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

/// How long a lock that another program holds on the file is waited out, as a database browser holds it while it
/// reads; one held longer fails the call.
constexpr std::chrono::milliseconds BRIEF_LOCK_WAIT{2000};
/// How often a lock being waited out is tried again.
constexpr int LOCK_RETRY_MILLISECONDS = 10;

std::chrono::milliseconds LockWaitOf(PreferenceFile::LockWait wait) {
    return wait == PreferenceFile::LockWait::BRIEF ? BRIEF_LOCK_WAIT : std::chrono::milliseconds(0);
}

/// Makes a new file, the player's own, under `name` and opens it for `access` (O_WRONLY or O_RDWR): never what holds
/// the name already, nor what a link there leads to. Below 0, with errno set, when it cannot be made.
int MakeNewFile(const fs::path& name, int access) {
    return open(name.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

/// What a file that asks the disk about its locks is called, where the disk cannot make one without a name.
constexpr const char* LOCK_PROBE_SUFFIX = ".lock-probe";

/// Makes the file under `name`, new, for reading and writing. Something already there is taken away only when it is
/// what a kill between the making and the removing left: an empty file of this user's. Below 0 when it cannot be made.
int MakeNamedProbe(const fs::path& name) {
    const int made = MakeNewFile(name, O_RDWR);
    if (made >= 0 || errno != EEXIST) return made;
    struct stat left {};
    if (lstat(name.c_str(), &left) != 0 || !S_ISREG(left.st_mode) || left.st_uid != geteuid() || left.st_size != 0 ||
        unlink(name.c_str()) != 0) {
        return -1;
    }
    return MakeNewFile(name, O_RDWR);
}

/// False when the disk that holds `file` refuses byte-range locks, as a network disk without its lock service does.
/// SQLite takes that refusal for a lock that another program holds, so the disk itself is asked, by a POSIX lock on a
/// new file of the game's own beside `file`. True when it cannot be told.
///
/// Never ask it with a descriptor of the store or its journal. SQLite's locks are POSIX locks, and on Linux closing any
/// descriptor of a file lets go of every POSIX lock that the process holds on that file, whichever descriptor took it:
/// a descriptor of the store closed here while SQLite has the store open would drop SQLite's locks in the middle of
/// its transaction, and another program could then write the store under it, or read it half-written. SQLite's own
/// unix layer keeps a descriptor that it closes open until its locks are let go, for that reason. An OFD lock, which
/// no close drops, is no way out either: some kernels and sandboxes refuse those (EINVAL) on every disk.
bool TakesByteRangeLocks(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // A file with no name leaves nothing behind, whatever ends the process; not every disk can make one.
    fs::path named;
    int probe = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (probe < 0) {
        named = file.string() + LOCK_PROBE_SUFFIX;
        probe = MakeNamedProbe(named);
        if (probe < 0) return true;
    }
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_len = 1;
    const bool isRefused = fcntl(probe, F_SETLK, &lock) != 0 && errno == ENOLCK;
    close(probe);  // Lets go of the lock, which no one else's is: the file is the probe's alone.
    if (!named.empty()) unlink(named.c_str());
    return !isRefused;
}

/// An open database. Closing it rolls back a transaction that was not committed. While one is open, nothing else in
/// the process may open and close a descriptor of its file, which would drop SQLite's locks (see TakesByteRangeLocks).
class Database {
public:
    Database(const fs::path& path, int openFlags, PreferenceFile::LockWait lockWait = PreferenceFile::LockWait::BRIEF)
        : _path(path), _lockWait(LockWaitOf(lockWait)) {
        sqlite3* handle = nullptr;
        const int result = sqlite3_open_v2(path.c_str(), &handle, openFlags, nullptr);
        _handle.reset(handle);
        Check(result);
        _isOpen = true;
        Check(sqlite3_busy_handler(handle, WaitOutLock, this));
    }
    // The busy handler holds its address.
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Run(const char* sql) { Check(sqlite3_exec(_handle.get(), sql, nullptr, nullptr, nullptr)); }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(_handle.get(), sql, -1, &statement, nullptr));
        return {statement, sqlite3_finalize};
    }

    /// True when the step gave a row.
    bool Step(const Statement& statement) { return Check(sqlite3_step(statement.get())) == SQLITE_ROW; }

    int Check(int result) {
        if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return result;
        // Our statements are fixed, so a plain error means that the file is not laid out as we left it.
        const bool isDamage = result == SQLITE_CORRUPT || result == SQLITE_NOTADB || result == SQLITE_ERROR;
        std::string message = sqlite3_errmsg(_handle.get());
        int cause = isDamage ? 0 : sqlite3_system_errno(_handle.get());
        if ((result & 0xff) == SQLITE_IOERR && cause == 0) cause = LastFileError();
        if ((result & 0xff) == SQLITE_READONLY && cause == 0) cause = WriteDenial();
        if ((result & 0xff) == SQLITE_CANTOPEN) cause = CannotOpen(cause);
        if (cause != 0) message += fmt::format(" ({})", std::error_code(cause, std::generic_category()).message());
        if ((result & 0xff) == SQLITE_FULL && cause == 0) cause = ENOSPC;  // Nor for a full disk.
        // Nor for a lock that another program holds, or that the disk refuses, which SQLite calls "locked" too.
        if ((result & 0xff) == SQLITE_BUSY) cause = _isLockRefused ? ENOLCK : EWOULDBLOCK;
        if (cause == ENOLCK) message = std::error_code(cause, std::generic_category()).message();
        const bool isInJournal = _isOpen && (result & 0xff) == SQLITE_CANTOPEN;
        PreferenceFile::Error failed(message, isDamage, cause, isInJournal);
        if (!_isOpen && (result & 0xff) == SQLITE_CANTOPEN && cause == EACCES && IsUnreadable()) {
            failed.access = SaveAccess::READ;
        }
        throw failed;
    }

    /// Whether the file is there but may not be read. SQLite opens a file that it may not write for reading, so one
    /// that permission keeps it from opening at all is one that it may not read, unless the folder may not be searched,
    /// which keeps the file's facts from being had too.
    bool IsUnreadable() const {
        struct stat facts {};
        return stat(_path.c_str(), &facts) == 0 && access(_path.c_str(), R_OK) != 0 && errno == EACCES;
    }

    /// Why SQLite could not open the file or make its journal, where the number that it kept may be that of a later
    /// call: no number for a path too long, and "not there" for a file that a disk with no free entries cannot make.
    int CannotOpen(int cause) const {
        std::error_code unknown;
        const fs::path opened = fs::weakly_canonical(fs::absolute(_path, unknown), unknown);
        if (!unknown && opened.string().size() + std::strlen(PreferenceFile::JOURNAL_SUFFIX) > LongestPath()) {
            return ENAMETOOLONG;
        }
        struct statvfs disk {};
        const fs::path folder = _path.has_parent_path() ? _path.parent_path() : ".";
        if (statvfs(folder.c_str(), &disk) == 0 && disk.f_files > 0 && disk.f_favail == 0) return ENOSPC;
        return cause;
    }

    /// The system's error number of the last failed call on the file, which a failed write that SQLite rolls back
    /// leaves there alone: a write past the file-size limit, say.
    int LastFileError() const {
        int cause = 0;
        return sqlite3_file_control(_handle.get(), "main", SQLITE_FCNTL_LAST_ERRNO, &cause) == SQLITE_OK ? cause : 0;
    }

    /// What kept SQLite from writing the file, or the journal beside it: SQLite keeps no number for that.
    int WriteDenial() const {
        for (const fs::path& entry : {_path, _path.has_parent_path() ? _path.parent_path() : "."}) {
            if (access(entry.c_str(), W_OK) != 0) return errno;
        }
        return 0;
    }

private:
    static std::size_t LongestPath() { return PreferenceFile::LongestPath(); }

    /// SQLite's busy handler: waits out a lock that another program holds, but not one that the disk refuses, which
    /// no wait would get.
    static int WaitOutLock(void* opened, int tries) {
        Database& database = *static_cast<Database*>(opened);
        const auto now = std::chrono::steady_clock::now();
        if (tries == 0) {
            if (!TakesByteRangeLocks(database._path)) {
                database._isLockRefused = true;
                return 0;
            }
            database._waitEnds = now + database._lockWait;
        }
        if (now >= database._waitEnds) return 0;
        sqlite3_sleep(LOCK_RETRY_MILLISECONDS);
        return 1;
    }

    fs::path _path;
    std::chrono::milliseconds _lockWait;
    std::chrono::steady_clock::time_point _waitEnds;
    bool _isLockRefused = false;  ///< The disk refused a lock: SQLite's "busy" is no program's.
    bool _isOpen = false;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> _handle{nullptr, sqlite3_close};
};

std::string TextColumn(const Statement& row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), column));
    return text ? std::string(text, sqlite3_column_bytes(row.get(), column)) : "";
}

PreferenceValue ValueColumn(const Statement& row, int column) {
    switch (sqlite3_column_type(row.get(), column)) {
        case SQLITE_INTEGER: {
            // Never cut into range: 2^32 + 7 coins are not 7.
            const sqlite3_int64 number = sqlite3_column_int64(row.get(), column);
            if (std::in_range<int>(number)) return static_cast<int>(number);
            return static_cast<std::int64_t>(number);
        }
        case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(row.get(), column));
        case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();  // SQLite keeps a NaN as NULL.
        default: return TextColumn(row, column);
    }
}

int Bind(const Statement& statement, int index, int value) {
    return sqlite3_bind_int(statement.get(), index, value);
}

int Bind(const Statement& statement, int index, std::int64_t value) {
    return sqlite3_bind_int64(statement.get(), index, value);
}

int Bind(const Statement& statement, int index, float value) {
    return sqlite3_bind_double(statement.get(), index, value);
}

int Bind(const Statement& statement, int index, const std::string& value) {
    return sqlite3_bind_text64(statement.get(), index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void CheckIntegrity(Database& database) {
    const Statement check = database.Prepare("PRAGMA integrity_check(1)");
    if (!database.Step(check) || TextColumn(check, 0) != "ok") {
        throw PreferenceFile::Error("the integrity check failed", true);
    }
}

void InsertAll(Database& database, const PreferenceMap& values) {
    const Statement insert = database.Prepare("INSERT INTO preferences VALUES (?, ?)");
    for (const auto& [key, value] : values) {
        database.Check(Bind(insert, 1, key));
        database.Check(std::visit([&](const auto& held) { return Bind(insert, 2, held); }, value));
        database.Step(insert);
        sqlite3_reset(insert.get());
    }
}

/// More names than a folder ever holds: a disk that answers that every name is taken ends the search.
constexpr int MOST_KEPT_ASIDE = 100'000;
/// How names beside a file are numbered: the file's name and a suffix, then `-N`, from the first on or, where the first
/// is the suffix alone, from the second.
struct NumberedNames {
    const char* suffix;
    bool isFirstNumbered;

    fs::path Of(const fs::path& file, int number) const {
        if (number == 1 && !isFirstNumbered) return file.string() + suffix;
        return fmt::format("{}{}-{}", file.string(), suffix, number);
    }

    /// Whether `name`, in the file's folder, is one that Of gives: never `-0` nor `-007`, nor `-1` where the first is
    /// not numbered.
    bool Gives(const fs::path& file, std::string_view name) const {
        const std::size_t digits = name.find_last_not_of("0123456789") + 1;  // 0 when it is all digits.
        int number = 1;
        if (digits < name.size() &&
            std::from_chars(name.data() + digits, name.data() + name.size(), number).ec != std::errc()) {
            return false;
        }
        return number >= 1 && number <= MOST_KEPT_ASIDE && Of(file, number).filename().string() == name;
    }
};

/// `.damaged-1` and on: a file kept aside.
constexpr NumberedNames ASIDE_NAMES{".damaged", true};
/// `.copying`, and past a name that something other than a leftover holds, `.copying-2` and on: a copy aside until it
/// is whole.
constexpr NumberedNames PARTIAL_NAMES{".copying", false};

[[noreturn]] void ThrowSystemError(int error, const fs::path& path, SaveAccess access = SaveAccess::WRITE) {
    PreferenceFile::Error failed(
        fmt::format("{}: {}", path.string(), std::error_code(error, std::generic_category()).message()), false, error);
    failed.entry = path;
    failed.access = access;
    throw failed;
}

/// Whether nothing at all has the name, not even a link that leads nowhere. Throws when that cannot be told.
bool IsFree(const fs::path& path) {
    struct stat facts {};
    if (lstat(path.c_str(), &facts) == 0) return false;
    if (errno != ENOENT) ThrowSystemError(errno, path);
    return true;
}

/// Removes `path` while it is still the empty file that `made` tells of: never what took the name meanwhile.
void RemovePlaceholder(const fs::path& path, const struct stat& made) {
    struct stat now {};
    if (lstat(path.c_str(), &now) == 0 && now.st_dev == made.st_dev && now.st_ino == made.st_ino && now.st_size == 0) {
        unlink(path.c_str());
    }
}

/// Gives `from` the name `to` by a plain rename, which replaces what holds the name, unless something holds it, and
/// false then. An empty file made under the name first takes it from any other program that takes names so, as a copy
/// of the game on another machine does on a network disk, where the folder's lock may hold on one machine alone; the
/// rename then replaces that file alone. A kill between leaves the empty file, which holds nothing, and which a later
/// search passes over as a name that something holds, as it may be another machine's that is about to be renamed onto.
bool RenameOntoPlaceholder(const fs::path& from, const fs::path& to) {
    const int made = MakeNewFile(to, O_WRONLY);
    if (made < 0 && errno == EEXIST) return false;
    if (made < 0) ThrowSystemError(errno, from);
    struct stat placeholder {};
    const bool isKnown = fstat(made, &placeholder) == 0;
    // Closed before it is replaced, as a network disk keeps a file that is open then under a name of its own; nothing
    // was written, so a failed close loses nothing.
    close(made);
    if (rename(from.c_str(), to.c_str()) == 0) return true;
    const int error = errno;
    // One that cannot be told from what took the name meanwhile is left, as a kill leaves it.
    if (isKnown) RemovePlaceholder(to, placeholder);
    ThrowSystemError(error, from);
}

/// Gives `from` the name `to` unless something holds that name already, and false then. On a disk that cannot rename
/// so, a hard link takes the name as surely, and on one that has no hard links either (as some FUSE disks have none),
/// a file made under the name does.
bool RenameIfFree(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) ThrowSystemError(errno, from);
    if (link(from.c_str(), to.c_str()) == 0) {
        if (unlink(from.c_str()) == 0) return true;
        const int error = errno;
        unlink(to.c_str());  // Else one file would have both names, and a write under the one would change the other.
        ThrowSystemError(error, from);
    }
    if (errno == EEXIST) return false;
    // A disk without hard links answers EPERM, as the system does for a folder; any other failure of the rename
    // itself is told by the rename.
    if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) ThrowSystemError(errno, from);
    return RenameOntoPlaceholder(from, to);
}

/// Gives the first of `file`'s `names` that `takes` takes, which is false for a name that something holds.
template <class Takes>
fs::path TakeFirstFree(const fs::path& file, const NumberedNames& names, const Takes& takes) {
    for (int number = 1; number <= MOST_KEPT_ASIDE; ++number) {
        fs::path name = names.Of(file, number);
        if (takes(name)) return name;
    }
    throw PreferenceFile::Error(fmt::format("no name {}-N is free", names.suffix), false, EEXIST);
}

/// Closes the file when it goes.
struct OpenFile {
    explicit OpenFile(int opened) : descriptor(opened) {}
    ~OpenFile() {
        if (descriptor >= 0) close(descriptor);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int descriptor;
};

void CopyBytes(int from, const fs::path& fromPath, int to, const fs::path& toPath) {
    constexpr std::size_t CHUNK = 64 << 10;
    std::unique_ptr<char[]> buffer(new char[CHUNK]);
    for (;;) {
        const ssize_t got = read(from, buffer.get(), CHUNK);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ThrowSystemError(errno, fromPath, SaveAccess::READ);
        if (got == 0) return;
        for (ssize_t written = 0; written < got;) {
            const ssize_t put = write(to, buffer.get() + written, got - written);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) ThrowSystemError(errno, toPath);
            written += put;
        }
    }
}

/// So that a name given in the folder lasts through a power cut as the file does. A disk that cannot sync it loses
/// no data by that, so the copy stands, but the log tells it.
void SyncFolder(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const OpenFile opened(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (opened.descriptor >= 0 && fsync(opened.descriptor) == 0) return;
    LogWarning("[Preferences] {} may not outlast a power cut: its folder cannot be synced ({})", file.string(),
               std::error_code(errno, std::generic_category()).message());
}

/// What a copy cut short by a kill left under the name, where it is a file that the game's own user made: unlinked, so
/// never a folder, nor what a link leads to, nor another user's file in a shared folder, whose sticky bit does not hold
/// root back. One that is not removed is passed over as a name that something holds.
void RemoveIfALeftover(const fs::path& partial) {
    struct stat facts {};
    if (lstat(partial.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) && facts.st_uid == geteuid()) {
        unlink(partial.c_str());
    }
}

/// Opens a new file to copy `file` into, under the first of its partial names that nothing but a leftover holds.
int OpenPartial(const fs::path& file, fs::path& partial) {
    int opened = -1;
    partial = TakeFirstFree(file, PARTIAL_NAMES, [&](const fs::path& name) {
        RemoveIfALeftover(name);
        opened = MakeNewFile(name, O_WRONLY);
        if (opened < 0 && errno != EEXIST) ThrowSystemError(errno, name);
        return opened >= 0;
    });
    return opened;
}

/// Gives the file back its own name, from where it was moved, when what belongs with it could not follow. Throws
/// when it cannot.
void PutBack(const fs::path& aside, const fs::path& file) {
    if (!RenameIfFree(aside, file)) ThrowSystemError(EEXIST, file);
}

}  // namespace

std::size_t PreferenceFile::LongestPath() {
    const sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    return files ? static_cast<std::size_t>(files->mxPathname) : 0;
}

std::optional<PreferenceMap> PreferenceFile::Read() const {
    // Only a file that is not there is a new one: one that cannot be looked at may hold everything.
    std::error_code error;
    const fs::file_type type = fs::status(_path, error).type();
    if (error == std::errc::no_such_file_or_directory) return std::nullopt;
    if (error) throw Error(error.message(), false, error.value());
    if (type != fs::file_type::regular) throw Error("it is not a file", false, EISDIR);
    // SQLite reports a journal that it cannot open as a fault of the file itself.
    const fs::file_type journal = fs::status(_path.string() + JOURNAL_SUFFIX, error).type();
    if (!error && journal != fs::file_type::regular) {
        throw Error("its journal is not a file", false, EISDIR, true);
    }

    // Opened for writing so that SQLite can roll back a transaction that a crash cut short.
    Database database(_path, SQLITE_OPEN_READWRITE);
    CheckIntegrity(database);
    if (!database.Step(database.Prepare("SELECT 1 FROM sqlite_master"))) return std::nullopt;

    PreferenceMap values;
    const Statement rows = database.Prepare("SELECT key, value FROM preferences");
    while (database.Step(rows)) values.emplace(TextColumn(rows, 0), ValueColumn(rows, 1));
    return values;
}

void PreferenceFile::Write(const PreferenceMap& values, bool waitForDisk, LockWait lockWait) const {
    Database database(_path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, lockWait);
    database.Run(waitForDisk ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
    database.Run(
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
        "DELETE FROM preferences");
    InsertAll(database, values);
    database.Run("COMMIT");
}

std::optional<fs::path> PreferenceFile::MoveAside() const {
    if (IsFree(_path)) return std::nullopt;
    // A journal belongs with the file that it would roll back. Were it to stay, the new file would begin empty, and
    // SQLite deletes a journal beside an empty file.
    const fs::path journal = _path.string() + JOURNAL_SUFFIX;
    const bool hasJournal = !IsFree(journal);
    return TakeFirstFree(_path, ASIDE_NAMES, [&](const fs::path& aside) {
        const fs::path asideJournal = aside.string() + JOURNAL_SUFFIX;
        if (hasJournal && !IsFree(asideJournal)) return false;
        if (!RenameIfFree(_path, aside)) return false;
        if (!hasJournal) return true;
        bool isMoved = false;
        try {
            isMoved = RenameIfFree(journal, asideJournal);
        } catch (const Error&) {
            PutBack(aside, _path);
            throw;
        }
        if (!isMoved) PutBack(aside, _path);  // Its name was taken meanwhile: both go on to the next.
        return isMoved;
    });
}

std::optional<fs::path> PreferenceFile::CopyAside() const {
    // Opened and closed while no database of the file is open, so that no lock of SQLite's goes with it.
    const OpenFile source(open(_path.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.descriptor < 0 && errno == ENOENT) return std::nullopt;
    if (source.descriptor < 0) ThrowSystemError(errno, _path, SaveAccess::READ);
    struct stat facts {};
    if (fstat(source.descriptor, &facts) != 0) ThrowSystemError(errno, _path, SaveAccess::READ);
    if (!S_ISREG(facts.st_mode)) return std::nullopt;  // Holds no values.

    // Written under a name of its own until it is whole, so that a copy cut short by a full disk or a kill is never
    // taken for the file.
    fs::path partial;
    OpenFile copy(OpenPartial(_path, partial));
    try {
        CopyBytes(source.descriptor, _path, copy.descriptor, partial);
        if (fsync(copy.descriptor) != 0) ThrowSystemError(errno, partial);
        if (close(std::exchange(copy.descriptor, -1)) != 0) ThrowSystemError(errno, partial);
        fs::path aside =
            TakeFirstFree(_path, ASIDE_NAMES, [&](const fs::path& name) { return RenameIfFree(partial, name); });
        SyncFolder(aside);
        return aside;
    } catch (...) {
        unlink(partial.c_str());
        throw;
    }
}

void PreferenceFile::RemoveCopiesCutShort() const {
    std::error_code unlisted;
    for (fs::directory_iterator entry(_path.has_parent_path() ? _path.parent_path() : ".", unlisted), end;
         !unlisted && entry != end; entry.increment(unlisted)) {
        if (PARTIAL_NAMES.Gives(_path, entry->path().filename().string())) RemoveIfALeftover(entry->path());
    }
}

}  // namespace engine
