#include "engine/system/preference_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {
namespace {

PreferenceStore* s_current = nullptr;

/// Floats compare by their bits: 0 is not -0, and a NaN is itself.
bool IsSame(const PreferenceValue& a, const PreferenceValue& b) {
    const float* floatA = std::get_if<float>(&a);
    const float* floatB = std::get_if<float>(&b);
    return floatA && floatB ? std::bit_cast<uint32_t>(*floatA) == std::bit_cast<uint32_t>(*floatB) : a == b;
}

/// What the player is told. The folder is named, since it may not be where they think.
DataFolderUnreadable Unreadable(const std::filesystem::path& folder, std::string_view reason) {
    return DataFolderUnreadable(
        fmt::format("The saved game in {} cannot be read: {}.\nThe game has stopped and changed nothing there. Make "
                    "sure that you may read and write that folder and the files in it, then start the game again.",
                    folder.string(), reason));
}

std::string ErrorText(int code) {
    return std::error_code(code, std::generic_category()).message();
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path folder)
    : _folder(std::move(folder)),
      _main{PreferenceFile(_folder / FILE_NAME)},
      _lastGood{PreferenceFile(_folder / LAST_GOOD_FILE_NAME)} {
    LockFolder();
    try {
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
    if (!_hasChanges) return true;
    try {
        std::error_code reportedByTheWrite;  // The player may have deleted the folder to start again.
        std::filesystem::create_directories(_folder, reportedByTheWrite);
        _main.Write(_values, true);
    } catch (const std::runtime_error& error) {
        LogError("[Preferences] Cannot save to {}: {}. The next save will try again.", _main.file.Path().string(),
                 error.what());
        _saveFailure = fmt::format("Progress is not being saved: {} cannot be written ({}).", _folder.string(),
                                   error.what());
        return false;
    }
    _saveFailure.clear();
    _hasChanges = false;
    UpdateLastGoodCopy();
    return true;
}

/// The lock is on the folder itself, so it needs no write access, and the system frees it however the process ends.
/// Without it a second copy could write over the first one's progress, so a lock that cannot be had stops the start.
void PreferenceStore::LockFolder() {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error) throw Unreadable(_folder, error.message());

    const int folder = open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) throw Unreadable(_folder, ErrorText(errno));
    if (flock(folder, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        close(folder);
        if (cause != EWOULDBLOCK) throw Unreadable(_folder, "it cannot be locked (" + ErrorText(cause) + ")");
        throw DataFolderInUse(fmt::format(
            "Another copy of the game is already running with the data folder {}. Close it first.", _folder.string()));
    }
    _folderLock = folder;
}

void PreferenceStore::Load() {
    if (auto values = _main.Read()) {
        _values = std::move(*values);
    } else if (auto lastGood = _lastGood.Read()) {
        LogWarning("[Preferences] {} is damaged or missing; using the last good copy.", _main.file.Path().string());
        _values = std::move(*lastGood);
        _hasChanges = true;
        Flush();
    } else if (_main.isDamaged) {
        LogWarning("[Preferences] There is no good copy to fall back on; starting with no saved values.");
        _hasChanges = true;
        Flush();
    }
}

/// Written from memory, so damage to the main file never spreads to it.
void PreferenceStore::UpdateLastGoodCopy() {
    try {
        _lastGood.Write(_values, false);
    } catch (const PreferenceFile::Error& error) {
        LogWarning("[Preferences] Cannot update {}: {}", _lastGood.file.Path().string(), error.what());
    }
}

std::optional<PreferenceMap> PreferenceStore::Copy::Read() {
    try {
        return file.Read();
    } catch (const PreferenceFile::Error& error) {
        // A folder or a disk at fault may still hold the player's progress, which a new game would be saved over.
        const std::filesystem::path& path = file.Path();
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
    const std::filesystem::path aside = file.MoveAside();
    isDamaged = false;
    LogWarning("[Preferences] The damaged file was moved aside to {}", aside.string());
}

}  // namespace engine
