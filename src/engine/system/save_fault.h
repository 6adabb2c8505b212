#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/system/date_time.h"

namespace engine {

/// Which of the saved things a failure is in.
enum class SavedFile { STORE, COPY, JOURNAL, FOLDER, LOG };

/// Whether a failure was met reading the saves or writing them.
enum class SaveAccess { READ, WRITE };

/// Why it failed, as far as it tells the player what to do.
enum class SaveCause {
    FULL,          ///< No room, no free file entries, or the file-size limit.
    DENIED,        ///< A permission, or a read-only disk.
    TOO_LONG,      ///< The path is longer than the system or the store can open.
    LOCKED,        ///< Another process holds the folder's lock, or the store's own.
    NO_LOCKS,      ///< The disk does not support file locks, as some network disks do not.
    GONE,          ///< Something on the way is not there, such as the target of a link.
    NOT_A_FOLDER,  ///< A file stands where a folder should be.
    NOT_A_FILE,    ///< A folder or another kind of entry stands where a file should be.
    OTHERS_HOME,   ///< Run as root, the game would make its folders or files, root's, in another user's folder.
    GIVEN_AWAY,    ///< Run as root, on a disk that gives what root makes to another user (a network disk that squashes
                   ///< root, a disk mounted for one user): the game's folder would not be root's.
    OTHER,         ///< A disk error and the like: `detail` says what.
};

/// A folder that a start made before it stopped, and could not take back.
struct LeftFolder {
    std::filesystem::path folder;
    int error = 0;  ///< Why: ENOTEMPTY when something was put in it, EEXIST when another folder took its place, else
                    ///< the system's answer to its removal.
    bool operator==(const LeftFolder& other) const = default;
};

/// A failure to read or write the saves, as a value: the engine reports it and the game words it.
struct SaveFault {
    SavedFile file = SavedFile::STORE;
    SaveCause cause = SaveCause::OTHER;
    bool isRead = false;               ///< It was being read, not written.
    std::filesystem::path folder;      ///< The data folder.
    std::filesystem::path where;       ///< The entry at fault: the folder, a file, or a link on the way.
    std::filesystem::path linkTarget;  ///< For a link that leads nowhere, where it leads.
    std::string holder;                ///< For LOCKED, the program that holds the lock; empty when unknown.
    bool isHolderThisGame = false;     ///< For LOCKED, the holder is another copy of this game.
    std::string owner;                 ///< For OTHERS_HOME, the user whose folder `where` is; for GIVEN_AWAY, the user
                                       ///< that the disk gives root's new folders in `where` to.
    std::optional<LeftFolder> left;    ///< What the stopped start made and could not take back; none when it took
                                       ///< back all it made.
    int error = 0;                     ///< The system's error number when one is known.
    std::string detail;                ///< The system's or the store's own words, for the log.

    /// What a log line says of it: plain, with every fact, not worded for the player.
    std::string Describe() const;
    /// The same failure again: said once, not at every save.
    bool IsSameAs(const SaveFault& other) const;
    /// Every fact the same, as words made of it would be.
    bool operator==(const SaveFault& other) const = default;
};

/// Where the saves stand.
struct SaveState {
    /// Why the last save did not go through; none once one has.
    std::optional<SaveFault> failure;
    /// Everything handed to the store is in its file, even while its copy is behind.
    bool isProgressSaved = true;
    /// When what the store's file holds was handed to it: the last save that went through, or the start.
    DateTime savedAt;
    /// Whether a save has gone through since the start.
    bool hasSavedSinceStart = false;
};

/// The saved game could not be read, so a new one began.
struct DamagedGame {
    std::filesystem::path folder;
    /// Where the damaged files were moved; empty while they still lie under their own names.
    std::vector<std::filesystem::path> keptAside;
    /// Only values of another kind than their read could not be read: the game goes on with the rest.
    bool isPartial = false;
};

/// The data folder cannot be used, so the start stops, having changed nothing there but what `fault.left` says.
struct DataFolderFault : std::runtime_error {
    explicit DataFolderFault(SaveFault why) : runtime_error(why.Describe()), fault(std::move(why)) {}
    SaveFault fault;
};

/// The cause that a system error number stands for.
SaveCause CauseOf(int error);

}  // namespace engine
