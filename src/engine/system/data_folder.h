#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/system/save_fault.h"

namespace engine {

/// The data folder, held by one process: made private to the player when it is missing (but never made or used by root
/// in another user's folder, which that user could then not use, nor on a disk that would give it to another user),
/// and taken back when the start stops before it holds the folder; tightened when an older build left it open to other
/// users (but used as it stands when it is a link, whose target may be shared), and locked, so that a second copy of
/// the game cannot write over the first one's progress. The lock is on the folder itself, so it needs no write access,
/// and the system frees it however the process ends.
class DataFolder {
public:
    /// The folder's mode: the saves are the player's own.
    static constexpr unsigned PRIVATE_MODE = 0700;

    /// Throws DataFolderFault.
    explicit DataFolder(std::filesystem::path folder);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    /// The player may have deleted the folder to start again while the game runs. It is made anew and locked again,
    /// so that a copy started since is kept out, or keeps this one out. None when the folder is held.
    std::optional<SaveFault> Hold();
    /// Throws DataFolderFault when the folder, or a file of `files` or the journal beside one, may not be written:
    /// a start that every save would fail in must stop before it writes anything.
    void CheckWritable(const std::vector<std::pair<SavedFile, std::filesystem::path>>& files,
                       std::string_view journalSuffix) const;

private:
    std::filesystem::path _folder;
    int _locked = -1;  ///< The locked folder's file descriptor.
};

/// Throws DataFolderFault when a path that the store will open, with `suffix` added as the store adds it for its
/// journal, is longer than `longest`. Looked at before anything is made.
void CheckPathLength(const std::filesystem::path& folder, SavedFile file, const std::filesystem::path& path,
                     std::string_view suffix, std::size_t longest);

/// What can be found out about a system error met at `where`: a link on the way that leads nowhere, which the system
/// reports only as an entry that is not there, whether a full disk hides behind one, or who holds a lock on it.
SaveFault Diagnose(SavedFile file, SaveAccess access, const std::filesystem::path& folder,
                   const std::filesystem::path& where, int error, std::string detail);

}  // namespace engine
