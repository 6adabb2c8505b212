#include "engine/system/preference_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <system_error>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

PreferenceStore* s_current = nullptr;

/// Floats compare by their bits: 0 is not -0, and a NaN is itself.
bool IsSame(const PreferenceValue& a, const PreferenceValue& b) {
    const float* floatA = std::get_if<float>(&a);
    const float* floatB = std::get_if<float>(&b);
    return floatA && floatB ? std::bit_cast<uint32_t>(*floatA) == std::bit_cast<uint32_t>(*floatB) : a == b;
}

/// What the player is told. The folder is named, since it may not be where they think.
DataFolderUnreadable Unreadable(const fs::path& folder, std::string_view reason, std::string_view fault = "read") {
    return DataFolderUnreadable(
        fmt::format("The saved game in {} cannot be {}: {}.\nThe game has stopped and changed nothing there. Make "
                    "sure that you may read and write that folder and the files in it, then start the game again.",
                    folder.string(), fault, reason));
}

DataFolderUnreadable Unwritable(const fs::path& folder, std::string_view reason) {
    return Unreadable(folder, reason, "written");
}

std::string ErrorText(int code) {
    return std::error_code(code, std::generic_category()).message();
}

/// Why a folder cannot be had: the system's error number, and what was met, in words.
struct FolderFault {
    int cause;
    std::string what;
};

/// A link on the way that leads nowhere, which the system reports only as a file in the way.
std::optional<FolderFault> FindLinkToNowhere(const fs::path& folder) {
    std::error_code error;
    for (fs::path step = folder; step.has_relative_path(); step = step.parent_path()) {
        if (!fs::is_symlink(fs::symlink_status(step, error))) continue;
        if (fs::status(step, error).type() != fs::file_type::not_found) continue;
        const std::string link = step == folder ? "it" : step.string();
        return FolderFault{ENOENT, fmt::format("{} is a link to {}, which is not there", link,
                                               fs::read_symlink(step, error).string())};
    }
    return std::nullopt;
}

/// Makes the folder when it is missing and returns it opened and locked. The lock is on the folder itself, so it
/// needs no write access, and the system frees it however the process ends. Without it a second copy could write
/// over the first one's progress. Throws FolderFault, with EWOULDBLOCK when another process holds the lock.
int LockFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw FindLinkToNowhere(folder).value_or(FolderFault{error.value(), error.message()});

    const int locked = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (locked < 0) throw FolderFault{errno, ErrorText(errno)};
    if (flock(locked, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        close(locked);
        throw FolderFault{cause, cause == EWOULDBLOCK ? "another copy of the game uses it"
                                                      : "it cannot be locked (" + ErrorText(cause) + ")"};
    }
    return locked;
}

bool IsFull(int cause) {
    return cause == ENOSPC || cause == EDQUOT || cause == EFBIG;
}

/// Short enough for a notice on a phone's width; the log has the rest.
std::string NotSaved(const fs::path& folder, int cause, std::string_view what) {
    if (IsFull(cause)) return fmt::format("Progress is not being saved: the disk holding {} is full.", folder.string());
    if (cause == EWOULDBLOCK) {
        return fmt::format("Progress is not being saved: another copy of the game uses {}.", folder.string());
    }
    return fmt::format("Progress is not being saved: {} cannot be written ({}).", folder.string(),
                       cause ? ErrorText(cause) : what);
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path folder)
    : _folder(std::move(folder)),
      _main{PreferenceFile(_folder / FILE_NAME)},
      _lastGood{PreferenceFile(_folder / LAST_GOOD_FILE_NAME)} {
    try {
        _folderLock = LockFolder(_folder);
    } catch (const FolderFault& fault) {
        if (fault.cause != EWOULDBLOCK) throw Unreadable(_folder, fault.what);
        throw DataFolderInUse(fmt::format(
            "Another copy of the game is already running with the data folder {}. Close it first.", _folder.string()));
    }
    try {
        CheckWritable();
        Load();
    } catch (...) {
        close(_folderLock);
        throw;
    }
    s_current = this;
}

PreferenceStore::~PreferenceStore() {
    if (s_current == this) s_current = nullptr;
    if (_folderLock >= 0) close(_folderLock);
}

PreferenceStore& PreferenceStore::Current() {
    if (!s_current) throw std::logic_error("The preference store is used while no engine is running");
    return *s_current;
}

const PreferenceValue* PreferenceStore::Find(std::string_view key) const {
    const auto entry = _values.find(key);
    return entry == _values.end() ? nullptr : &entry->second;
}

void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
    if (const PreferenceValue* old = Find(key); old && IsSame(*old, value)) return;
    _values.insert_or_assign(std::string(key), std::move(value));
    _hasChanges = true;
}

void PreferenceStore::Erase(std::string_view key) {
    if (_values.erase(std::string(key)) > 0) _hasChanges = true;
}

void PreferenceStore::Clear() {
    if (!_values.empty()) _hasChanges = true;
    _values.clear();
}

bool PreferenceStore::Flush() {
    if (!_hasChanges && !_isLastGoodBehind) return true;
    if (!HoldFolder()) return false;
    if (_hasChanges) {
        if (!Save(_main, true)) return false;
        _hasChanges = false;
        _isLastGoodBehind = true;
    }
    // Written from memory, so damage to the main file never spreads to it.
    if (!Save(_lastGood, false)) return false;
    _isLastGoodBehind = false;
    _saveFailure.clear();
    return true;
}

/// A save must be able to go through as well as the reading, or the player would play on and lose it all. Checked
/// before anything is written, since a start that stops must change nothing. The journals are written or removed
/// to roll back a save that a crash cut short.
void PreferenceStore::CheckWritable() const {
    // The real user's rights, which are the player's: AT_EACCESS needs a newer call that some sandboxes refuse.
    if (faccessat(_folderLock, ".", W_OK | X_OK, 0) != 0) {
        throw Unwritable(_folder, "the folder itself: " + ErrorText(errno));
    }
    for (const fs::path& file : {_main.file.Path(), _lastGood.file.Path()}) {
        for (const std::string& name : {file.filename().string(), file.filename().string() + "-journal"}) {
            if (faccessat(_folderLock, name.c_str(), W_OK, 0) == 0) continue;
            const int cause = errno;
            struct stat entry {};
            if (cause == ENOENT && fstatat(_folderLock, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) continue;
            std::error_code error;
            throw Unwritable(_folder, cause == ENOENT ? fmt::format("{} is a link to {}, which is not there", name,
                                                                    fs::read_symlink(_folder / name, error).string())
                                                      : fmt::format("{}: {}", name, ErrorText(cause)));
        }
    }
}

void PreferenceStore::Load() {
    if (auto values = _main.Read()) {
        _values = std::move(*values);
    } else if (auto lastGood = _lastGood.Read()) {
        LogWarning("[Preferences] {} is damaged or missing; using the last good copy.", _main.file.Path().string());
        _values = std::move(*lastGood);
        _hasChanges = true;
        Flush();
    } else if (_main.isDamaged || _lastGood.isDamaged) {
        LogWarning("[Preferences] There is no good copy to fall back on; starting with no saved values.");
        _hasChanges = true;
        Flush();
        _startNotice = NewGameNotice();
    }
}

/// The player may have deleted the folder to start again while the game runs. It is made anew and locked again, so
/// that a copy started since is kept out, or keeps this one out.
bool PreferenceStore::HoldFolder() {
    struct stat held {};
    struct stat there {};
    if (fstat(_folderLock, &held) == 0 && stat(_folder.c_str(), &there) == 0 && held.st_dev == there.st_dev &&
        held.st_ino == there.st_ino) {
        return true;
    }
    try {
        const int locked = LockFolder(_folder);
        close(_folderLock);
        _folderLock = locked;
        return true;
    } catch (const FolderFault& fault) {
        LogError("[Preferences] Cannot save to {}: {}. The next save will try again.", _folder.string(), fault.what);
        _saveFailure = NotSaved(_folder, fault.cause, fault.what);
        return false;
    }
}

bool PreferenceStore::Save(Copy& copy, bool waitForDisk) {
    try {
        copy.Write(_values, waitForDisk);
        return true;
    } catch (const PreferenceFile::Error& error) {
        LogError("[Preferences] Cannot save to {}: {}. The next save will try again.", copy.file.Path().string(),
                 error.what());
        _saveFailure = NotSaved(_folder, error.cause, error.what());
        return false;
    }
}

/// Names the damaged files where they went, or the folder while they have not been moved yet.
std::string PreferenceStore::NewGameNotice() const {
    std::vector<std::string> kept;
    for (const Copy* copy : {&_main, &_lastGood}) {
        if (!copy->movedAside.empty()) kept.push_back(copy->movedAside.filename().string());
    }
    const std::string where = kept.empty() ? fmt::format("in {}", _folder.string())
                                           : fmt::format("as {} in {}", fmt::join(kept, " and "), _folder.string());
    return fmt::format("Your saved game could not be read, so a new game has begun. The old files are kept {}.", where);
}

std::optional<PreferenceMap> PreferenceStore::Copy::Read() {
    try {
        return file.Read();
    } catch (const PreferenceFile::Error& error) {
        // A folder or a disk at fault may still hold the player's progress, which a new game would be saved over.
        const fs::path& path = file.Path();
        if (!error.isDamage) {
            throw Unreadable(path.parent_path(), fmt::format("{}: {}", path.filename().string(), error.what()));
        }
        // What we could not read must not be written over.
        LogWarning("[Preferences] Cannot read {}: {}", path.string(), error.what());
        isDamaged = true;
        return std::nullopt;
    }
}

void PreferenceStore::Copy::Write(const PreferenceMap& values, bool waitForDisk) {
    MoveAsideIfDamaged();
    try {
        file.Write(values, waitForDisk);
    } catch (const PreferenceFile::Error& error) {
        if (!error.isDamage) throw;
        isDamaged = true;
        MoveAsideIfDamaged();
        file.Write(values, waitForDisk);
    }
}

void PreferenceStore::Copy::MoveAsideIfDamaged() {
    if (!isDamaged) return;
    movedAside = file.MoveAside();
    isDamaged = false;
    LogWarning("[Preferences] The damaged file was moved aside to {}", movedAside.string());
}

}  // namespace engine
