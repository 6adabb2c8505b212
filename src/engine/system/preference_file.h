#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/system/save_fault.h"

namespace engine {

/// A whole number past 32 bits, which no read answers, is kept as the file holds it.
using PreferenceValue = std::variant<int, float, std::string, std::int64_t>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

/// One SQLite file that holds a whole preference map. It is open only during a call.
class PreferenceFile {
public:
    /// The file could not be read or written.
    struct Error : std::runtime_error {
        Error(const std::string& message, bool isDamage, int cause = 0, bool isInJournal = false)
            : runtime_error(message), isDamage(isDamage), cause(cause), isInJournal(isInJournal) {}
        bool isDamage;                ///< The content is at fault, not the disk or the folder.
        int cause;                    ///< The system's error number when one is known (ENOSPC for a full disk), else 0.
        bool isInJournal;             ///< The file opened, but its journal could not be made.
        std::filesystem::path entry;  ///< What failed, when a name of its own is known: a copy aside, say.
        /// Whether `entry`, or the file where none is named, failed to be read or to be written.
        SaveAccess access = SaveAccess::WRITE;
    };

    /// What SQLite adds to a file's name for its journal.
    static constexpr const char* JOURNAL_SUFFIX = "-journal";
    /// The longest path, its links followed and the journal's suffix added, that SQLite opens.
    static std::size_t LongestPath();

    /// Whether a lock that another program holds on the file is waited out for a moment, or fails the call at once.
    enum class LockWait { BRIEF, NONE };

    explicit PreferenceFile(std::filesystem::path path) : _path(std::move(path)) {}

    const std::filesystem::path& Path() const { return _path; }

    /// Nullopt when the file does not exist or nothing was ever committed to it. Throws Error, also when the file
    /// cannot be looked at.
    std::optional<PreferenceMap> Read() const;
    /// Replaces the content in one transaction. Throws Error.
    void Write(const PreferenceMap& values, bool waitForDisk, LockWait lockWait = LockWait::BRIEF) const;
    /// Renames the file, and its journal with it, to the first `.damaged-N` name that nothing holds, never replacing
    /// what holds one, and gives that name; none when there is no file. Throws Error, and then leaves the file beside
    /// its journal where it can.
    std::optional<std::filesystem::path> MoveAside() const;
    /// Copies the file whole to the first `.damaged-N` name that nothing holds, leaving the file as it is, and gives
    /// that name; none when there is no file. A copy cut short never takes the name. Throws Error, whose `entry` is
    /// the file itself when it could not be read.
    std::optional<std::filesystem::path> CopyAside() const;
    /// Removes what copies aside that a kill cut short left beside the file, where they are files that this process's
    /// user made under the names that copies aside take: never a folder, what a link leads to, or another user's file.
    /// Only while no copy aside of the file is being made.
    void RemoveCopiesCutShort() const;

private:
    std::filesystem::path _path;
};

}  // namespace engine
